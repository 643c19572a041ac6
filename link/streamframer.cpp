/*
 * Splits a byte stream into documents: feed() cuts each block at 0x04 terminators, append() copies
 * the bytes between them into the buffer without line feeds, and each terminator hands the buffer
 * to the document handler. A document past the size limit sets a discarding state that lasts until
 * its terminator, which then hands over nothing.
 */
#include "link/streamframer.h"

#include <cstring>
#include <utility>

StreamFramer::StreamFramer(DocumentHandler onDocument, OverflowHandler onOverflow, int maxDocumentSize)
    : m_onDocument(std::move(onDocument))
    , m_onOverflow(std::move(onOverflow))
    , m_maxDocumentSize(maxDocumentSize)
{
}

void StreamFramer::clear()
{
    m_buffer.clear();
    // Without this, bytes after a reset would be skipped up to the next terminator if a drop was
    // under way.
    m_discarding = false;
}

void StreamFramer::feed(const char* data, int size)
{
    const char* end = data + size;
    while (data < end) {
        const char* terminator = static_cast<const char*>(std::memchr(data, EndOfDocument, end - data));
        const char* segmentEnd = terminator ? terminator : end;
        if (!m_discarding)
            append(data, int(segmentEnd - data));
        if (!terminator)
            return;
        // append() may have set this during this same segment; the overflowed document ends here
        // and nothing is handed over.
        if (m_discarding) {
            m_discarding = false;
        } else {
            // Hand over the bytes and start afresh, keeping no capacity of a huge document behind.
            QByteArray document;
            document.swap(m_buffer);
            m_onDocument(document);
        }
        data = terminator + 1;
    }
}

void StreamFramer::append(const char* data, int size)
{
    // Room made once per block, lines memcpy'd in: an append per line dominated framing time.
    const int start = m_buffer.size();
    // Line feeds never count against the limit: with a limit of 10, 6 bytes held and "ab\ncd"
    // appended, room is 4 and both runs of 2 fit.
    const int room = qMin(size, m_maxDocumentSize - start);
    m_buffer.resize(start + room);
    char* const first = m_buffer.data() + start;
    char* out = first;
    const char* end = data + size;
    while (data < end) {
        const char* lineFeed = static_cast<const char*>(std::memchr(data, LineFeed, end - data));
        const char* runEnd = lineFeed ? lineFeed : end;
        const std::ptrdiff_t runSize = runEnd - data;
        if (runSize > room - (out - first)) {
            m_buffer = QByteArray();
            m_discarding = true;
            if (m_onOverflow)
                m_onOverflow();
            return;
        }
        std::memcpy(out, data, size_t(runSize));
        out += runSize;
        if (!lineFeed)
            break;
        data = lineFeed + 1;
    }
    // Gives back the bytes reserved for the dropped line feeds.
    m_buffer.resize(start + int(out - first));
}
