#include "link/repeatedkeyfilter.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The parser refuses deeper documents before any object inside them ends.
constexpr int MaxDepth = 1024;
// Up to this many members, comparing every pair is quicker than sorting.
constexpr std::size_t SmallObject = 16;

struct Member
{
    std::string_view key;
    int start; // opening quote of the key
    int keyEnd; // closing quote of the key
    int comma; // the comma after the value, -1 while there is none
};

struct Blank
{
    int start; // opening quote of the key
    int keyEnd; // closing quote of the key
    int comma; // the comma after the value, the last byte blanked
};

struct Frame
{
    bool object;
    std::size_t firstMember; // index in the scanner's member stack
    std::size_t firstDecodedKey;
};

void appendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

bool isScalarChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '+' || c == '-' || c == '.' || c == 'E';
}

bool readHex4(std::string_view text, std::size_t at, unsigned& value)
{
    if (at + 4 > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= unsigned(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

// The key as the parser decodes it, in UTF-8 (a lone surrogate keeps its own three bytes, so two
// different ones stay different). False where the parser refuses the escape.
bool decodeKey(std::string_view raw, std::string& out)
{
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return false;
        switch (raw[i]) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            unsigned unit;
            if (!readHex4(raw, i + 1, unit))
                return false;
            i += 4;
            unsigned low;
            if (unit >= 0xD800 && unit < 0xDC00 && i + 2 < raw.size() && raw[i + 1] == '\\'
                && raw[i + 2] == 'u' && readHex4(raw, i + 3, low) && low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            appendUtf8(out, unit);
            break;
        }
        default:
            // Any other escaped character stands for itself.
            appendUtf8(out, static_cast<unsigned char>(raw[i]));
        }
    }
    return true;
}

class Scanner
{
public:
    explicit Scanner(std::string_view text)
        : m_text(text)
    {
    }

    // The members to blank.
    std::vector<Blank> run();

private:
    enum class Expect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose };

    void skipSpace()
    {
        const char* p = m_text.data() + m_pos;
        const char* const end = m_text.data() + m_text.size();
        for (;;) {
            // Indented documents are mostly runs of spaces: eight at a time.
            std::uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), word == 0x2020202020202020ULL))
                p += 8;
            if (p == end || (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r'))
                break;
            ++p;
        }
        m_pos = std::size_t(p - m_text.data());
    }
    bool skipString(); // from the opening quote to past the closing one
    bool readKey();
    void closeObject();

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::vector<Frame> m_frames;
    std::vector<Member> m_members; // members of every object still open, innermost last
    std::deque<std::string> m_decodedKeys; // stable storage for keys that hold escapes
    std::vector<Blank> m_blanks;
    std::vector<std::size_t> m_order; // scratch for sorting the members of a large object
};

bool Scanner::skipString()
{
    std::size_t from = m_pos + 1;
    for (;;) {
        const auto quote = m_text.find('"', from);
        if (quote == std::string_view::npos)
            return false;
        std::size_t backslashes = 0;
        while (quote - backslashes > m_pos + 1 && m_text[quote - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0) {
            m_pos = quote + 1;
            return true;
        }
        from = quote + 1;
    }
}

bool Scanner::readKey()
{
    const std::size_t start = m_pos;
    if (!skipString())
        return false;
    std::string_view key = m_text.substr(start + 1, m_pos - start - 2);
    if (key.find('\\') != std::string_view::npos) {
        std::string decoded;
        if (!decodeKey(key, decoded))
            return false;
        m_decodedKeys.push_back(std::move(decoded));
        key = m_decodedKeys.back();
    }
    m_members.push_back({ key, int(start), int(m_pos - 1), -1 });
    return true;
}

// The parser settles repeated keys when an object ends, so that is where they are looked for.
void Scanner::closeObject()
{
    const std::size_t first = m_frames.back().firstMember;
    const std::size_t end = m_members.size();
    const auto blank = [this](const Member& member) {
        if (member.comma >= 0)
            m_blanks.push_back({ member.start, member.keyEnd, member.comma });
    };
    if (end - first <= SmallObject) {
        for (std::size_t i = first; i + 1 < end; ++i) {
            for (std::size_t j = i + 1; j < end; ++j) {
                if (m_members[i].key == m_members[j].key) {
                    blank(m_members[i]);
                    break;
                }
            }
        }
    } else {
        m_order.resize(end - first);
        for (std::size_t i = first; i < end; ++i)
            m_order[i - first] = i;
        std::sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) {
            const int byKey = m_members[a].key.compare(m_members[b].key);
            return byKey != 0 ? byKey < 0 : a < b;
        });
        for (std::size_t i = 0; i + 1 < m_order.size(); ++i) {
            if (m_members[m_order[i]].key == m_members[m_order[i + 1]].key)
                blank(m_members[m_order[i]]);
        }
    }
    m_members.resize(first);
    m_decodedKeys.resize(m_frames.back().firstDecodedKey);
}

std::vector<Blank> Scanner::run()
{
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_pos = 3;
    skipSpace();
    if (m_pos >= m_text.size() || (m_text[m_pos] != '{' && m_text[m_pos] != '['))
        return {};

    Expect expect = Expect::Value;
    // Each step reads one token; the scan stops at the first one the parser would refuse.
    for (;;) {
        skipSpace();
        if (m_pos >= m_text.size())
            return m_blanks;
        const char c = m_text[m_pos];
        bool valueEnded = false;
        switch (expect) {
        case Expect::ValueOrClose:
            if (c == ']') {
                ++m_pos;
                m_frames.pop_back();
                valueEnded = true;
                break;
            }
            [[fallthrough]];
        case Expect::Value:
            if (c == '{' || c == '[') {
                if (int(m_frames.size()) == MaxDepth)
                    return m_blanks;
                m_frames.push_back({ c == '{', m_members.size(), m_decodedKeys.size() });
                ++m_pos;
                expect = c == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
            } else if (c == '"') {
                if (!skipString())
                    return m_blanks;
                valueEnded = true;
            } else {
                // Numbers and literals: the parser checks them (and takes ".5" or "2." for numbers),
                // the scan only needs their end.
                const std::size_t start = m_pos;
                while (m_pos < m_text.size() && isScalarChar(m_text[m_pos]))
                    ++m_pos;
                if (m_pos == start)
                    return m_blanks;
                valueEnded = true;
            }
            break;
        case Expect::KeyOrClose:
            if (c == '}') {
                ++m_pos;
                closeObject();
                m_frames.pop_back();
                valueEnded = true;
                break;
            }
            [[fallthrough]];
        case Expect::Key:
            if (c != '"' || !readKey())
                return m_blanks;
            expect = Expect::Colon;
            break;
        case Expect::Colon:
            if (c != ':')
                return m_blanks;
            ++m_pos;
            expect = Expect::Value;
            break;
        case Expect::CommaOrClose: {
            const bool object = m_frames.back().object;
            if (c == ',') {
                if (object)
                    m_members.back().comma = int(m_pos);
                ++m_pos;
                expect = object ? Expect::Key : Expect::Value;
            } else if (c == (object ? '}' : ']')) {
                ++m_pos;
                if (object)
                    closeObject();
                m_frames.pop_back();
                valueEnded = true;
            } else {
                return m_blanks;
            }
            break;
        }
        }
        if (valueEnded) {
            if (m_frames.empty())
                return m_blanks; // what follows the document is the parser's concern
            expect = Expect::CommaOrClose;
        }
    }
}

std::vector<Blank> scan(const QByteArray& document)
{
    return Scanner(std::string_view(document.constData(), std::size_t(document.size()))).run();
}

void blank(QByteArray& document, const std::vector<Blank>& blanks)
{
    char* data = document.data();
    for (const Blank& member : blanks)
        std::memset(data + member.start, ' ', std::size_t(member.comma - member.start + 1));
}

} // namespace

int RepeatedKeyFilter::apply(QByteArray& document)
{
    const auto blanks = scan(document);
    blank(document, blanks);
    return int(blanks.size());
}

QJsonDocument RepeatedKeyFilter::parse(const QByteArray& document, QJsonParseError* error, int* repeated)
{
    auto blanks = scan(document);
    if (repeated)
        *repeated = 0;
    if (blanks.empty())
        return QJsonDocument::fromJson(document, error);

    QByteArray blanked = document;
    blank(blanked, blanks);
    // Blanking takes out whole members only, so a document it leaves refused was refused before.
    const QJsonDocument parsed = QJsonDocument::fromJson(blanked, error);
    if (parsed.isNull())
        return parsed;

    // The parse above never saw the blanked members, and an error inside one ("a":nullx) must still
    // refuse the document. Parse the original text once more with each of those keys made unique,
    // so that nothing repeats and the parser has nothing to leak; the random part keeps a peer from
    // guessing the new keys.
    static const QByteArray nonce = "\\u0000" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '.';
    std::sort(blanks.begin(), blanks.end(), [](const Blank& a, const Blank& b) { return a.keyEnd < b.keyEnd; });
    QByteArray unique;
    unique.reserve(document.size() + int(blanks.size()) * (nonce.size() + 8));
    std::vector<std::pair<int, int>> inserted; // where, in the new text, and how many bytes
    int from = 0;
    for (std::size_t i = 0; i < blanks.size(); ++i) {
        unique.append(document.constData() + from, blanks[i].keyEnd - from);
        const QByteArray suffix = nonce + QByteArray::number(qulonglong(i));
        inserted.emplace_back(unique.size(), suffix.size());
        unique.append(suffix);
        from = blanks[i].keyEnd;
    }
    unique.append(document.constData() + from, document.size() - from);
    QJsonParseError uniqueError;
    if (!QJsonDocument::fromJson(unique, &uniqueError).isNull()) {
        if (repeated)
            *repeated = int(blanks.size());
        return parsed;
    }
    if (error) {
        *error = uniqueError;
        for (const auto& [at, size] : inserted) {
            if (at < uniqueError.offset)
                error->offset -= qMin(size, uniqueError.offset - at);
        }
    }
    return QJsonDocument();
}
