#pragma once

#include <QByteArray>

#include <functional>

// Cuts the server's byte stream into documents: 0x04 ends a document, 0x0A is dropped wherever it
// stands, every other byte belongs to the document being received. A document that grows past
// MaxDocumentSize is dropped up to its terminator, so memory stays bounded whatever a peer sends.
class StreamFramer
{
public:
    static constexpr int MaxDocumentSize = 16 * 1024 * 1024;
    static constexpr char EndOfDocument = 0x04;
    static constexpr char LineFeed = 0x0A;

    using DocumentHandler = std::function<void(const QByteArray& document)>;
    using OverflowHandler = std::function<void()>;

    explicit StreamFramer(DocumentHandler onDocument, OverflowHandler onOverflow = OverflowHandler(),
        int maxDocumentSize = MaxDocumentSize);

    void feed(const char* data, int size);
    void feed(const QByteArray& block) { feed(block.constData(), block.size()); }
    void clear();

    int bufferedSize() const { return m_buffer.size(); }

private:
    void append(const char* data, int size);

    DocumentHandler m_onDocument;
    OverflowHandler m_onOverflow;
    QByteArray m_buffer;
    int m_maxDocumentSize;
    bool m_discarding = false;
};
