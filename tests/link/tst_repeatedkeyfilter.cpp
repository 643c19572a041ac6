/*
 * Tests RepeatedKeyFilter, which overwrites with spaces each object member whose key appears again
 * later in the same object, so that the last value of each key wins. The filter rows check the
 * exact bytes blanked and the count returned by apply. They also check that a second pass finds
 * nothing, and what Qt's parser then makes of the result. Keys are compared after decoding
 * escapes, and text inside string values never counts as a key. The parse rows check
 * RepeatedKeyFilter::parse, which returns the parsed document, the number of members ignored and
 * the error. Where no container is repeated, they require exactly what QJsonDocument::fromJson
 * gives on the raw input, error offset included.
 */
#include "link/repeatedkeyfilter.h"

#include <QJsonDocument>
#include <QtTest>

class TestRepeatedKeyFilter : public QObject
{
    Q_OBJECT

private slots:
    void filter_data();
    void filter();
    void parse_data();
    void parse();
};

// The input with each fragment, in order, overwritten by as many spaces.
static QByteArray blanked(QByteArray text, const QList<QByteArray>& fragments)
{
    int from = 0;
    for (const QByteArray& fragment : fragments) {
        // Each search starts past the previous match, so identical fragments hit successive
        // occurrences and the list must follow text order.
        const int at = text.indexOf(fragment, from);
        if (at < 0)
            qFatal("fixture: fragment %s not in %s", fragment.constData(), text.constData());
        // Replacing with the same number of spaces keeps every other byte at its offset, so the
        // expected output can be compared byte for byte.
        text.replace(at, fragment.size(), QByteArray(fragment.size(), ' '));
        from = at + fragment.size();
    }
    return text;
}

void TestRepeatedKeyFilter::filter_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("fragments"); // what must be blanked, in order
    QTest::addColumn<QByteArray>("parsed"); // compact form of the parse after filtering, empty: refused
    QTest::addColumn<int>("members"); // how many members are blanked

    using F = QList<QByteArray>;
    // The inner "a" is in a different object, so it is no repeat of the outer one.
    QTest::newRow("no repeat") << QByteArray(R"({"a":[1],"b":{"a":2}})") << F {}
                               << QByteArray(R"({"a":[1],"b":{"a":2}})") << 0;
    // The blanked span runs from the key's opening quote through the comma, leaving "{
    // \"a\":2}", which still parses.
    QTest::newRow("array replaced by a number")
        << QByteArray(R"({"a":[1],"a":2})") << F { R"("a":[1],)" } << QByteArray(R"({"a":2})") << 1;
    // The string value "a" is not a key. The compact output lists keys sorted, as a QJsonObject
    // stores them.
    QTest::newRow("last of three wins, others untouched")
        << QByteArray(R"({"a":[1],"b":1,"a":{"c":[2]},"d":"a","a":3})")
        << F { R"("a":[1],)", R"("a":{"c":[2]},)" } << QByteArray(R"({"a":3,"b":1,"d":"a"})") << 2;
    QTest::newRow("two keys repeated")
        << QByteArray(R"({"b":[1],"a":[2],"b":3,"a":4})") << F { R"("b":[1],)", R"("a":[2],)" }
        << QByteArray(R"({"a":4,"b":3})") << 2;
    // Whitespace before the comma is blanked with the member; the space before the first key is
    // left.
    QTest::newRow("spaces around the member")
        << QByteArray("{ \"a\" :\r\n[ 1 ] \t, \"a\" : 2 }") << F { "\"a\" :\r\n[ 1 ] \t," }
        << QByteArray(R"({"a":2})") << 1;
    // Qt's parser reads numbers that strict JSON refuses.
    QTest::newRow("numbers the parser takes")
        << QByteArray(R"({"a":[1],"b":.5,"a":2.,"b":-.5e1})") << F { R"("a":[1],)", R"("b":.5,)" }
        << QByteArray(R"({"a":2,"b":-5})") << 2;
    // The value's type plays no part: a repeated string member is blanked like an array.
    QTest::newRow("scalar repeated too")
        << QByteArray(R"({"a":"x","a":3})") << F { R"("a":"x",)" } << QByteArray(R"({"a":3})") << 1;
    QTest::newRow("inside an object inside an array")
        << QByteArray(R"([{"x":{"b":[1],"b":2}},{"b":[3]}])") << F { R"("b":[1],)" }
        << QByteArray(R"([{"x":{"b":2}},{"b":[3]}])") << 1;
    // Counts 2 members for one fragment: the outer "a" member and the inner "b":[1] blanked within
    // it.
    QTest::newRow("inner repeat inside a replaced member")
        << QByteArray(R"({"a":{"b":[1],"b":2},"a":3})") << F { R"("a":{"b":[1],"b":2},)" }
        << QByteArray(R"({"a":3})") << 2;
    {
        // Large objects are checked by sorting their keys rather than pair by pair.
        QByteArray large = "{";
        // Keys run k0 to k29 and wrap at i = 30, so k0 to k9 each get a second member holding [i +
        // 30]; the final "k0":0 gives k0 a third.
        for (int i = 0; i < 40; ++i)
            large += "\"k" + QByteArray::number(i % 30) + "\":[" + QByteArray::number(i) + "],";
        large += "\"k0\":0}";
        QByteArray parsed = "{\"k0\":0";
        for (int i = 1; i < 30; ++i)
            parsed += ",\"k" + QByteArray::number(i) + "\":[" + QByteArray::number(i < 10 ? i + 30 : i) + "]";
        // Round-tripped through Qt so the expected key order is Qt's sorted one (k0, k1, k10, …),
        // not the build order.
        QJsonDocument expected = QJsonDocument::fromJson(parsed + "}");
        F fragments;
        // Blanked: the first member of k0 to k9, then k0's second, [30]; 10 + 1 = 11, with k0
        // keeping 0 and k1 to k9 keeping [i + 30].
        for (int i = 0; i < 10; ++i)
            fragments << "\"k" + QByteArray::number(i) + "\":[" + QByteArray::number(i) + "],";
        fragments << "\"k0\":[30],";
        QTest::newRow("large object") << large << fragments << expected.toJson(QJsonDocument::Compact) << 11;
    }
    // Each object in the array keeps its own set of keys.
    QTest::newRow("same key in sibling objects is no repeat")
        << QByteArray(R"([{"a":[1]},{"a":[2]}])") << F {} << QByteArray(R"([{"a":[1]},{"a":[2]}])") << 0;
    QTest::newRow("case matters") << QByteArray(R"({"A":[1],"a":2})") << F {}
                                  << QByteArray(R"({"A":[1],"a":2})") << 0;
    QTest::newRow("\\u escape is the same key")
        << QByteArray(R"({"\u0061":[1],"a":2})") << F { R"("\u0061":[1],)" } << QByteArray(R"({"a":2})") << 1;
    QTest::newRow("accent raw and escaped")
        << QByteArray("{\"\xC3\xA9\":[1],\"\\u00E9\":2}") << F { "\"\xC3\xA9\":[1]," }
        << QByteArray("{\"\xC3\xA9\":2}") << 1;
    QTest::newRow("surrogate pair and raw four bytes")
        << QByteArray("{\"\\ud83d\\ude00\":[1],\"\xF0\x9F\x98\x80\":2}") << F { R"("\ud83d\ude00":[1],)" }
        << QByteArray("{\"\xF0\x9F\x98\x80\":2}") << 1;
    // Two different lone surrogates stay distinct keys, so nothing is blanked.
    QTest::newRow("two different lone surrogates") << QByteArray(R"({"\ud800":[1],"\udc00":2})") << F {}
                                                   << QByteArray(R"({"\ud800":[1],"\udc00":2})") << 0;
    QTest::newRow("unknown escape is the letter")
        << QByteArray(R"({"\q":[1],"q":2})") << F { R"("\q":[1],)" } << QByteArray(R"({"q":2})") << 1;
    QTest::newRow("escaped quote and backslash in keys")
        << QByteArray(R"({"a\"b\\":[1],"x":0,"a\u0022b\\":2})") << F { R"("a\"b\\":[1],)" }
        << QByteArray(R"({"a\"b\\":2,"x":0})") << 1;
    // Braces, quotes and escaped backslashes inside string values are read as text, never as
    // structure.
    QTest::newRow("keys inside strings are text")
        << QByteArray(R"({"s":"{\"a\":[1],\"a\":2}\\","t":"}"})") << F {}
        << QByteArray(R"({"s":"{\"a\":[1],\"a\":2}\\","t":"}"})") << 0;
    // The byte order mark is skipped before the document is read.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":[1],\"a\":2}") << F { R"("a":[1],)" }
                                     << QByteArray(R"({"a":2})") << 1;
    // The parser settles an object as it ends, even when the document is refused later on.
    QTest::newRow("refused after a complete object")
        << QByteArray(R"({"a":[1],"a":2} junk)") << F { R"("a":[1],)" } << QByteArray() << 1;
    // The first object is complete before the error, so its repeat is still blanked even though
    // the document is refused.
    QTest::newRow("refused inside a later member")
        << QByteArray(R"([{"a":[1],"a":2},{"b":tru e}])") << F { R"("a":[1],)" } << QByteArray() << 1;
    // An object that never ends is never settled, so nothing is blanked.
    QTest::newRow("object never ends") << QByteArray(R"({"a":[1],"a":2)") << F {} << QByteArray() << 0;
    QTest::newRow("refused before the repeat")
        << QByteArray(R"({"x":1 "a":[1],"a":2})") << F {} << QByteArray() << 0;
    QTest::newRow("not a container") << QByteArray(R"("a")") << F {} << QByteArray() << 0;
    // An empty input blanks nothing and is refused.
    QTest::newRow("empty") << QByteArray() << F {} << QByteArray() << 0;
}

void TestRepeatedKeyFilter::filter()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, fragments);
    QFETCH(QByteArray, parsed);
    QFETCH(int, members);

    QByteArray document = input;
    // The first pass returns how many members it blanked.
    QCOMPARE(RepeatedKeyFilter::apply(document), members);
    QCOMPARE(document, blanked(input, fragments));
    // After filtering no key repeats, so a second pass must change nothing.
    QCOMPARE(RepeatedKeyFilter::apply(document), 0);

    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    // A refused document maps to an empty array, matching the empty parsed column.
    QCOMPARE(json.isNull() ? QByteArray() : json.toJson(QJsonDocument::Compact), parsed);
}

void TestRepeatedKeyFilter::parse_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("parsed"); // compact form, empty: refused
    QTest::addColumn<int>("repeated");
    // Whether Qt's parser may read the raw text as a reference: only where no array or object
    // value is repeated, which it would leak.
    QTest::addColumn<bool>("reference");

    QTest::newRow("no repeat") << QByteArray(R"({"a":[1],"b":2})") << QByteArray(R"({"a":[1],"b":2})") << 0 << true;
    QTest::newRow("scalar repeated") << QByteArray(R"({"a":"x","a":3})") << QByteArray(R"({"a":3})") << 1 << true;
    // The array member is replaced, so the reference column is false and Qt's raw result is not
    // compared.
    QTest::newRow("array repeated") << QByteArray(R"({"a":[1],"b":1,"a":2})") << QByteArray(R"({"a":2,"b":1})") << 1
                                    << false;
    // The parser refuses these; blanking the first member must not make them parse.
    QTest::newRow("broken literal in the replaced member")
        << QByteArray(R"({"a":nullx,"a":1})") << QByteArray() << 0 << true;
    // Count stays 0 on every refused row here: a refused document reports no ignored members.
    QTest::newRow("broken escape in the replaced member")
        << QByteArray(R"({"a":"\uZZZZ","a":1})") << QByteArray() << 0 << true;
    QTest::newRow("broken number in the replaced member")
        << QByteArray(R"({"a":1e,"a":1})") << QByteArray() << 0 << true;
    QTest::newRow("broken deep inside the replaced member")
        << QByteArray(R"({"b":0,"a":[{"c":[tru]}],"a":1})") << QByteArray() << 0 << true;
    QTest::newRow("invalid UTF-8 in the replaced member")
        << QByteArray("{\"a\":\"\xff\",\"a\":1}") << QByteArray() << 0 << true;
    // The error sits in a member nested inside a member that a later one replaces, and still
    // refuses the document.
    QTest::newRow("broken in a replaced member inside a replaced member")
        << QByteArray(R"({"a":{"b":-,"b":[2]},"a":1})") << QByteArray() << 0 << true;
    // Unlike apply, which counts 1 for this input, parse reports 0 once the document is refused.
    QTest::newRow("refused after a complete object")
        << QByteArray(R"({"a":[1],"a":2} junk)") << QByteArray() << 0 << false;
}

void TestRepeatedKeyFilter::parse()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, parsed);
    QFETCH(int, repeated);
    QFETCH(bool, reference);

    QJsonParseError error;
    // Starts at -1 so each row shows that parse writes the count, even on refusal.
    int count = -1;
    const QJsonDocument json = RepeatedKeyFilter::parse(input, &error, &count);
    QCOMPARE(json.isNull() ? QByteArray() : json.toJson(QJsonDocument::Compact), parsed);
    QCOMPARE(count, repeated);
    // An error is reported exactly when no document is returned.
    QCOMPARE(error.error == QJsonParseError::NoError, !json.isNull());
    if (reference) {
        QJsonParseError qtError;
        // The filtered parse must match Qt's parse of the unfiltered input in document, error code
        // and error offset.
        QCOMPARE(json, QJsonDocument::fromJson(input, &qtError));
        QCOMPARE(error.error, qtError.error);
        QCOMPARE(error.offset, qtError.offset);
    }
}

QTEST_GUILESS_MAIN(TestRepeatedKeyFilter)
#include "tst_repeatedkeyfilter.moc"
