#include "app/settingsfilecheck.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace {
int digit(char c, int base)
{
    const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    return value < base ? value : -1;
}

// Whether Qt, unquoting and unescaping a line as it does, could meet a streamed value in it. Errs
// on the side of finding one: quotes are dropped and every escape is decoded, so a line that only
// spells one out in a text counts too.
bool streamed(const QByteArray& value)
{
    QByteArray decoded;
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c == '"')
            continue;
        if (c != '\\' || i + 1 == value.size()) {
            decoded += c;
            continue;
        }
        const char e = value.at(++i);
        const bool hex = e == 'x';
        if (!hex && (e < '0' || e > '7')) {
            decoded += e;
            continue;
        }
        const int base = hex ? 16 : 8;
        uint code = hex ? 0 : uint(e - '0');
        for (; i + 1 < value.size() && digit(value.at(i + 1), base) >= 0; ++i)
            code = qMin(code * base + uint(digit(value.at(i + 1), base)), 0x10ffffu);
        decoded += code < 0x80 ? char(code) : '?';
    }
    return decoded.contains("@Variant(") || decoded.contains("@DateTime(");
}
} // namespace

SettingsFileCheck::Result SettingsFileCheck::check(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return Result::Fine;
    if (file.isDir() || !file.isReadable())
        return Result::Unreadable;
    QSettings settings(fileName, QSettings::IniFormat);
    // Sections are parsed when first read; a line that is no "key=value" shows only then.
    settings.allKeys();
    return settings.status() == QSettings::FormatError ? Result::Damaged : Result::Fine;
}

QStringList SettingsFileCheck::removeStreamedValues(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    file.close();

    // Line by line: a line ends at CR or LF, and one that ends with a backslash goes on on the
    // next, as Qt joins them. Qt decodes every value of a section as soon as it reads the section,
    // whatever its key (an empty one too), so a line goes whenever a stream shows anywhere in it.
    // Each line kept keeps its own line break.
    QStringList removed;
    QByteArray kept;
    for (int start = 0; start < data.size();) {
        QByteArray content;
        int next = start;
        for (;;) {
            int end = next;
            while (end < data.size() && data.at(end) != '\n' && data.at(end) != '\r')
                ++end;
            content += data.mid(next, end - next);
            next = end;
            while (next < data.size() && (data.at(next) == '\n' || data.at(next) == '\r'))
                ++next;
            if (!content.endsWith('\\') || next >= data.size())
                break;
            content.chop(1);
        }
        if (streamed(content)) {
            const int equals = content.indexOf('=');
            removed << QString::fromLatin1(content.left(equals < 0 ? 0 : equals).trimmed());
        } else {
            kept += data.mid(start, next - start);
        }
        start = next;
    }
    if (removed.isEmpty())
        return {};
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(kept) != kept.size() || !out.commit())
        qWarning() << "The settings file" << fileName << "cannot be rewritten:" << out.errorString();
    return removed;
}

SettingsFileCheck::Result SettingsFileCheck::checkDefaultStore()
{
    const QString fileName = QSettings().fileName();
    const QStringList removed = removeStreamedValues(fileName);
    if (!removed.isEmpty())
        qWarning() << "The settings file" << fileName << "holds values the display never writes, for"
                   << removed << ": they are taken out and their defaults used";
    const Result result = check(fileName);
    if (result == Result::Unreadable)
        qWarning() << "The settings file" << fileName << "cannot be read: defaults are used";
    else if (result == Result::Damaged)
        qWarning() << "The settings file" << fileName << "is damaged: defaults are used where needed";
    return result;
}
