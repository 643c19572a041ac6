// Arbitrary bytes, cut into arbitrary blocks, through the whole road of a document on the display:
// the stream framer, the JSON parser and the list model, which must then answer every row and role.
// The repeated-key filter must never change whether a document parses, nor what it parses to.
//
// Input: byte 0 gives the number N (0 to 15) of block-size bytes that follow; the rest of the
// input is the stream, fed in blocks of those sizes (1 to 256 bytes) in turn, or at once if N is 0.

#include "fuzzsupport.h"

#include "link/repeatedkeyfilter.h"
#include "link/streamframer.h"
#include "model/listmodel.h"
#include "rows/rowmodel.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVector>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

// A small bound on a second framer fed the same blocks, so that the overflow path is reached with
// the short inputs libFuzzer works with.
constexpr int SmallBound = 512;

ListModel* model = nullptr;

void checkModel()
{
    const int rows = model->rowCount();
    if (rows < 0)
        FuzzSupport::fail("negative row count");
    for (int i = 0; i <= rows; ++i) {
        const QVariant type = model->rowData(i, RowModel::RowTypeRole);
        if (i < rows && (!type.isValid() || type.toString().isEmpty()))
            FuzzSupport::fail("a row without a row type");
        for (int role = RowModel::RowTypeRole; role <= RowModel::MatchMarker5Role; ++role)
            model->data(model->index(i), role);
    }
    // The view reports its top row as it steps; every position, and those around, must be safe.
    for (int i = -1; i <= rows; ++i)
        model->setCurrentRowIndex(i);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::setUp();
    static ListModel listModel;
    model = &listModel;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int sizeCount = data[0] % 16;
    if (size < size_t(1 + sizeCount))
        return 0;
    QVector<int> blockSizes;
    for (int i = 0; i < sizeCount; ++i)
        blockSizes.append(int(data[1 + i]) + 1);
    const char* stream = reinterpret_cast<const char*>(data) + 1 + sizeCount;
    const int streamSize = int(size) - 1 - sizeCount;

    int documents = 0;
    StreamFramer framer([&](const QByteArray& bytes) {
        if (bytes.contains(StreamFramer::EndOfDocument) || bytes.contains(StreamFramer::LineFeed))
            FuzzSupport::fail("a document carries a terminator or a line feed");
        ++documents;
        QByteArray text = bytes;
        RepeatedKeyFilter::apply(text);
        if (text.size() != bytes.size())
            FuzzSupport::fail("the repeated-key filter changed the document's length");
        if (RepeatedKeyFilter::apply(text) != 0)
            FuzzSupport::fail("the repeated-key filter left a repeat behind");
        // As the connection does it; with leak detection on, a repeated key the filter misses
        // shows up as the parser's leak.
        QJsonParseError error;
        const QJsonDocument document = RepeatedKeyFilter::parse(bytes, &error);
        // The reference: Qt's parser on the raw bytes, whose leak of repeated keys is expected
        // here and kept out of the leak check.
        QJsonDocument reference;
        QJsonParseError referenceError;
        {
            __lsan::ScopedDisabler unchecked;
            reference = QJsonDocument::fromJson(bytes, &referenceError);
        }
        if (document.isNull() != reference.isNull())
            FuzzSupport::fail(document.isNull() ? "a document the parser takes was refused"
                                                : "a document the parser refuses was taken");
        if (document != reference)
            FuzzSupport::fail("the document differs from the parser's own reading");
        if (document.isNull())
            return;
        model->processJsonDocument(document);
        checkModel();
    });
    StreamFramer bounded([](const QByteArray& bytes) {
        if (bytes.size() > SmallBound)
            FuzzSupport::fail("a document larger than the bound was handed over");
    }, {}, SmallBound);

    int offset = 0;
    for (int block = 0; offset < streamSize; ++block) {
        const int length = sizeCount ? qMin(blockSizes.at(block % sizeCount), streamSize - offset) : streamSize;
        framer.feed(stream + offset, length);
        bounded.feed(stream + offset, length);
        if (bounded.bufferedSize() > SmallBound)
            FuzzSupport::fail("the framer buffers more than its bound");
        offset += length;
    }
    if (framer.bufferedSize() > streamSize)
        FuzzSupport::fail("the framer buffers more than it was given");
    return 0;
}
