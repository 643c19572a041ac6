#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Qt 5.15's QJsonDocument::fromJson keeps the last of the members that share a key in one object,
// but never releases an earlier one whose value is an array or an object: a peer that repeats keys
// would take a little memory with every document. Blanking those earlier members before parsing
// gives the same document, without the leak.
class RepeatedKeyFilter
{
public:
    // Overwrites with spaces, comma included, every member of an object that a later member of the
    // same object replaces; spaces keep the offsets of any parse error. Keys compare as the parser
    // decodes them ("\u0061" is "a"). Returns how many members were blanked. A document the parser
    // would refuse is scanned only as far as the parser would read it. Blanking alone may make a
    // refused document parse (an error inside a blanked member): use parse() to read documents.
    static int apply(QByteArray& document);

    // What QJsonDocument::fromJson(document, error) gives, without its leak: a null document
    // exactly when fromJson refuses the text, the same document otherwise. The error offset is one
    // in the given text. *repeated: how many members a later one replaced (0 when refused).
    static QJsonDocument parse(const QByteArray& document, QJsonParseError* error = nullptr, int* repeated = nullptr);
};
