/*
 * Reformats JSON text byte by byte without building a document tree. compact strips white space
 * outside strings. indented first compacts, then adds line breaks and indentation around brackets,
 * braces and commas. broken cuts a document short so that a parser fails on it. Both layouts hand
 * each string literal to copyString, which copies it untouched, so braces, commas or spaces inside
 * strings are never read as structure.
 */
#include "jsonlayout.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Copies the string that starts at json[i] (its opening quote) and returns the index after it.
int copyString(const QByteArray& json, int i, QByteArray& out)
{
    const int start = i++;
    while (i < json.size() && json[i] != '"')
        i += json[i] == '\\' ? 2 : 1;
    // Takes the closing quote too; if the input ends inside the string, stops at its end rather
    // than reading past it.
    i = qMin(i + 1, json.size());
    out.append(json.constData() + start, i - start);
    return i;
}

} // namespace

namespace JsonLayout {

QByteArray compact(const QByteArray& json)
{
    QByteArray out;
    out.reserve(json.size());
    for (int i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            i = copyString(json, i, out);
        } else {
            if (!isSpace(c))
                out.append(c);
            ++i;
        }
    }
    return out;
}

QByteArray indented(const QByteArray& json, const QByteArray& newline)
{
    // Compacting first removes all white space from the input, so the only breaks are the ones
    // added here.
    const QByteArray text = compact(json);
    QByteArray out;
    out.reserve(text.size() * 2);
    int depth = 0;
    auto breakLine = [&]() {
        out.append(newline);
        out.append(QByteArray(depth * 4, ' '));
    };
    for (int i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
        case '"':
            i = copyString(text, i, out);
            continue;
        case '{':
        case '[':
            out.append(c);
            // An empty object or array stays on its line.
            if (i + 1 < text.size() && (text[i + 1] == '}' || text[i + 1] == ']')) {
                out.append(text[i + 1]);
                i += 2;
                continue;
            }
            ++depth;
            breakLine();
            break;
        case '}':
        case ']':
            --depth;
            breakLine();
            out.append(c);
            break;
        case ',':
            out.append(c);
            breakLine();
            break;
        case ':':
            out.append(": ");
            break;
        default:
            out.append(c);
        }
        ++i;
    }
    return out;
}

QByteArray broken(const QByteArray& json)
{
    QByteArray cut = json.left(json.size() / 2);
    QJsonParseError error;
    QJsonDocument::fromJson(cut, &error);
    // Half of a short scalar document can still be valid JSON.
    if (error.error == QJsonParseError::NoError || cut.trimmed().isEmpty())
        cut = QByteArrayLiteral("{\"dataType\": \"ranking\", \"volleyIndex\": 3, \"ranking\": [");
    return cut;
}

} // namespace JsonLayout
