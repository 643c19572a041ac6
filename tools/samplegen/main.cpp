// Writes a large, valid ranking document for load and speed work on the display.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

namespace {

// One volley is 3 arrows and a round is 10 volleys, so a round has 30 arrows and scores 0 to 300.
// Four archers share a target and take the letters A to D.
const int ArrowsPerVolley = 3;
const int VolleysPerRound = 10;
const int ArchersPerTarget = 4;

// Every table below is indexed through random.bounded(count(...)), so adding, removing or
// reordering an entry changes the document that a given seed produces.
const char* const Surnames[] = { "MARTIN", "BERNARD", "THOMAS", "PETIT", "ROBERT", "RICHARD", "DURAND",
    "DUBOIS", "MOREAU", "LAURENT", "SIMON", "MICHEL", "LEFÈVRE", "LEROY", "ROUX", "DAVID", "BERTRAND",
    "MOREL", "FOURNIER", "GIRARD", "BONNET", "DUPONT", "LAMBERT", "FONTAINE", "ROUSSEAU", "VINCENT", "MULLER",
    "FAURE", "ANDRÉ", "MERCIER", "BLANC", "GUÉRIN", "BOYER", "GARNIER", "CHEVALIER", "FRANÇOIS", "LEGRAND",
    "GAUTHIER", "GARCIA", "PERRIN", "ROBIN", "CLÉMENT", "MORIN", "NICOLAS", "HENRY", "ROUSSEL", "MATHIEU",
    "GAUTIER", "MASSON", "MARCHAND", "DUVAL", "DENIS", "DUMONT", "MARIE", "LEMAIRE", "NOËL", "MEYER",
    "DUFOUR", "MEUNIER", "BRUN", "BLANCHARD", "GIRAUD", "JOLY", "RIVIÈRE", "LUCAS", "BRUNET", "GAILLARD",
    "BARBIER", "ARNAUD", "MARTINEZ", "GÉRARD", "ROCHE", "RENARD", "SCHMITT", "ROY", "LEROUX", "COLIN",
    "VIDAL", "CARON", "PICARD" };

const char* const MenFirstNames[] = { "Antoine", "Julien", "Thomas", "Nicolas", "Pierre", "Guillaume",
    "Maxime", "Sébastien", "Hugo", "Loïc", "Rémi", "Mathieu", "Alexandre", "Benoît", "Jérôme", "Frédéric",
    "Cédric", "Yannick", "Lucas", "Enzo", "Théo", "Mathis", "Nathan", "Adrien", "Florian", "Olivier",
    "Xavier", "François", "Éric", "Stéphane" };

const char* const WomenFirstNames[] = { "Camille", "Émilie", "Chloé", "Léa", "Inès", "Manon", "Océane",
    "Aurélie", "Justine", "Sandrine", "Karine", "Christelle", "Laurence", "Nathalie", "Sylvie", "Valérie",
    "Isabelle", "Julie", "Élodie", "Pauline", "Mélanie", "Sophie", "Claire", "Anaïs", "Margaux", "Noémie",
    "Céline", "Hélène", "Lucie", "Zoé" };

const char* const Clubs[] = { "Les Archers de Vincennes", "Compagnie d'Arc de Rennes", "Arc Club de Nîmes",
    "Archers du Val de Loire", "1ère Compagnie d'Arc de Lyon", "Arc Club Bordelais",
    "Les Archers de Saint-Avertin", "Compagnie d'Arc de Chalon-sur-Saône", "Arc Club de Riom",
    "Archers de la Vallée de l'Orne", "Compagnie d'Arc de Metz", "Les Archers Lillois",
    "Arc Club de Grenoble", "Archers de Brest", "Compagnie d'Arc de Dijon", "Arc Club Toulousain" };

// categoryName walks these three tables as one mixed-radix number: the bow varies fastest, then
// the gender, then the age, which gives 3 * 2 * 6 = 36 combinations.
const char* const Bows[] = { "Arc classique", "Arc à poulies", "Arc nu" };
const char* const Ages[] = { "Senior 1", "Senior 2", "Senior 3", "U21", "U18", "U15" };
const char* const Genders[] = { "Hommes", "Femmes" };

// Gives the element count of a built-in array at compile time. It serves both as the bound of the
// random picks and in the category-name arithmetic.
template <typename T, int N> constexpr int count(T (&)[N])
{
    return N;
}

struct Archer
{
    QString name;
    QString club;
    QString id;
    QString position;
    // Printed as the entry's "currentRun" flag. Together with withdrawn, it also decides whether
    // the last volley and a trend are shown.
    bool currentRun = true;
    bool withdrawn = false;
    // Sum of a full earlier round of 10 volleys. It is written out as "score1".
    int previousRound = 0;
    QVector<int> volleys; // volleys of the round in progress, the last one being shot now
    int total() const { return previousRound + std::accumulate(volleys.begin(), volleys.end(), 0); }
    // Total without the last lastVolleys volleys of the round in progress, which gives the
    // standing before them. lastVolleys must not exceed volleys.size().
    int totalBefore(int lastVolleys) const
    {
        return previousRound + std::accumulate(volleys.begin(), volleys.end() - lastVolleys, 0);
    }
};

class Generator
{
public:
    // The seed alone fixes every random choice, so the same seed and options give the same
    // document. volleysShot is the number of volleys of the current round already shot, from 0 to
    // 10.
    Generator(quint32 seed, int volleysShot)
        : random(seed)
        , volleysShot(volleysShot)
    {
    }

    QJsonObject document(int archers, int categories, int idleCategories, int teams, int volleyIndex);

private:
    int volleyScore(double skill);
    QString categoryName(int index) const;
    QJsonArray category(int size, bool women, int& nextPosition, QList<Archer>& everybody);

    QRandomGenerator random;
    int volleysShot;
    // Incremented once per archer across all categories, so the numeric part of each id is unique
    // in the document.
    int nextId = 600000;
};

// Each arrow is skill plus the difference of two uniform draws in [0, 1), which is a triangular
// value in (-1, 1). It is rounded and clamped to 0..10, so a volley scores 0 to 30. Example: skill
// 8.4 with draws 0.7 and 0.2 gives 8.9, which scores 9.
int Generator::volleyScore(double skill)
{
    int sum = 0;
    for (int arrow = 0; arrow < ArrowsPerVolley; ++arrow) {
        // Triangular spread of about one ring around the archer's level.
        const double value = skill + random.generateDouble() - random.generateDouble();
        sum += qBound(0, qRound(value), 10);
    }
    return sum;
}

// Example: index 7 gives combo 7, bow 7 % 3 = 1 ("Arc à poulies"), gender (7 / 3) % 2 = 0
// ("Hommes") and age 7 / 6 = 1 ("Senior 2"). Index 43 gives the same combo with " (2)" appended,
// so names stay distinct past 36 categories.
QString Generator::categoryName(int index) const
{
    const int combinations = count(Bows) * count(Ages) * count(Genders);
    const int combo = index % combinations;
    QString name = QStringLiteral("%1 %2 %3")
                       .arg(QString::fromUtf8(Bows[combo % count(Bows)]),
                           QString::fromUtf8(Genders[(combo / count(Bows)) % count(Genders)]),
                           QString::fromUtf8(Ages[combo / (count(Bows) * count(Genders))]));
    if (index >= combinations)
        name += QStringLiteral(" (%1)").arg(index / combinations + 1);
    return name;
}

// Generates size archers and sorts and ranks them. It returns their JSON entries and appends each
// archer to everybody in ranked order. nextPosition is shared between categories and advances by
// one per archer.
QJsonArray Generator::category(int size, bool women, int& nextPosition, QList<Archer>& everybody)
{
    QVector<Archer> archers;
    archers.reserve(size);
    for (int i = 0; i < size; ++i) {
        Archer archer;
        const char* first = women ? WomenFirstNames[random.bounded(count(WomenFirstNames))]
                                  : MenFirstNames[random.bounded(count(MenFirstNames))];
        archer.name = QString::fromUtf8(Surnames[random.bounded(count(Surnames))]) + QLatin1Char(' ')
            + QString::fromUtf8(first);
        archer.club = QString::fromUtf8(Clubs[random.bounded(count(Clubs))]);
        // The numeric id is followed by one letter from A to J.
        archer.id = QString::number(nextId++) + QLatin1Char(char('A' + random.bounded(10)));
        // Example: nextPosition 5 gives target 5 / 4 + 1 = 2 and letter 'A' + 1, so the position
        // is "2B".
        archer.position = QString::number(nextPosition / ArchersPerTarget + 1)
            + QLatin1Char(char('A' + nextPosition % ArchersPerTarget));
        ++nextPosition;
        // About 85 % of archers are in the current run and about 3 % are withdrawn. The two draws
        // are independent.
        archer.currentRun = random.bounded(100) >= 15;
        archer.withdrawn = random.bounded(100) < 3;
        // Skill lies in [7.0, 9.8) and sets the centre of every arrow of this archer.
        const double skill = 7.0 + 2.8 * random.generateDouble();
        for (int v = 0; v < VolleysPerRound; ++v)
            archer.previousRound += volleyScore(skill);
        // Withdrawn archers stop after at most three volleys of the round in progress.
        const int shot = archer.withdrawn ? qMin(volleysShot, 3) : volleysShot;
        for (int v = 0; v < shot; ++v)
            archer.volleys.append(volleyScore(skill));
        archers.append(archer);
    }

    // Ranked archers by total, the withdrawn ones last without a rank.
    auto byTotal = [](const Archer& a, const Archer& b) { return a.total() > b.total(); };
    // The comparator returns b.withdrawn so that a non-withdrawn archer always sorts before a
    // withdrawn one. The stable sort keeps equal totals in generation order, which also fixes the
    // order in which tied ranks are printed.
    std::stable_sort(archers.begin(), archers.end(), [&](const Archer& a, const Archer& b) {
        if (a.withdrawn != b.withdrawn)
            return b.withdrawn;
        return byTotal(a, b);
    });
    // After the sort, the ranked archers occupy indices 0 to ranked - 1. Only those indices are
    // re-sorted below.
    const int ranked
        = int(std::count_if(archers.begin(), archers.end(), [](const Archer& a) { return !a.withdrawn; }));

    // Places held two volleys ago, for the "shift" arrows.
    const int back = qMin(2, volleysShot);
    // Sorts the ranked indices by their total before the last `back` volleys. previousPlace[i] is
    // then the place archer i held at that time. With no volley shot, back is 0 and every shift is
    // 0.
    QVector<int> order(ranked);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return archers[a].totalBefore(back) > archers[b].totalBefore(back); });
    QVector<int> previousPlace(ranked);
    for (int place = 0; place < ranked; ++place)
        previousPlace[order[place]] = place;

    QJsonArray list;
    int rank = 0;
    for (int i = 0; i < archers.size(); ++i) {
        const Archer& archer = archers[i];
        // Ties share the rank of the first archer with that total. Example: totals 560, 552, 552,
        // 540 give ranks 1, 2, 2, 4. Withdrawn archers leave rank untouched and print "--".
        if (!archer.withdrawn && (i == 0 || archer.total() != archers[i - 1].total()))
            rank = i + 1;
        const bool shooting = archer.currentRun && !archer.withdrawn && !archer.volleys.isEmpty();
        int trend = 0;
        // Compares the last volley with the mean of the earlier volleys of the round. Example:
        // volleys 25, 27, 29 give a mean of 26 and a gap of 3, so the trend is 2. A gap of 1 gives
        // 1 and a gap of -1 gives -1. A single volley leaves the trend at 0.
        if (shooting && archer.volleys.size() > 1) {
            const double average = double(archer.total() - archer.previousRound - archer.volleys.last())
                / (archer.volleys.size() - 1);
            const double gap = archer.volleys.last() - average;
            trend = gap >= 2 ? 2 : gap >= 0.75 ? 1 : gap > -0.75 ? 0 : gap > -2 ? -1 : -2;
        }
        // The score of the round in progress, that is, the sum of the volleys shot so far.
        const int score0 = archer.total() - archer.previousRound;
        QJsonObject record {
            { "id", archer.id },
            { "name", archer.name },
            { "club", archer.club },
            { "position", archer.position },
            { "volleyScore", shooting ? archer.volleys.last() : -1 },
            { "score0", score0 },
            { "score1", archer.previousRound },
            { "total", archer.total() },
            { "shift", archer.withdrawn ? 0 : previousPlace[i] - i },
            { "trend", trend },
        };
        list.append(QJsonObject {
            { "rank", archer.withdrawn ? QStringLiteral("--") : QString::number(rank) },
            { "currentRun", archer.currentRun },
            { "archer", record },
        });
        // Copies are kept so that team scores can be built from every category once all of them
        // are generated.
        everybody.append(archer);
    }
    return list;
}

QJsonObject Generator::document(int archers, int categories, int idleCategories, int teams, int volleyIndex)
{
    QJsonArray ranking;
    QList<Archer> everybody;
    int nextPosition = 0;
    for (int c = 0; c < categories; ++c) {
        // Spread the archers as evenly as possible; the first categories take the remainder.
        const int size = archers / categories + (c < archers % categories ? 1 : 0);
        const QString name = categoryName(c);
        // The first-name table follows the category name, so it only works while the gender label
        // is "Femmes".
        const bool women = name.contains(QLatin1String("Femmes"));
        // Round each category up to whole targets, as a draw would.
        QJsonArray list = category(size, women, nextPosition, everybody);
        // Example: with nextPosition at 25, this gives 28, so the next category starts at target
        // 8A.
        nextPosition = (nextPosition + ArchersPerTarget - 1) / ArchersPerTarget * ArchersPerTarget;
        // 48 archers or more get a cut of 32, 24 or more get 16, and 12 or more get 8. Example: a
        // category of 25 gets 16.
        const int cut = size >= 48 ? 32 : size >= 24 ? 16 : size >= 12 ? 8 : 0;
        ranking.append(QJsonObject {
            { "categName", name },
            { "runningCateg", c < categories - idleCategories },
            { "cut", cut },
            { "archerList", list },
        });
    }

    // Team scores: the three best totals of each club.
    QMap<QString, QVector<int>> clubTotals;
    // Withdrawn archers count too, with their shorter totals. QMap iterates clubs in key order, so
    // clubs with equal scores stay in alphabetical order after the stable sort.
    for (const Archer& archer : everybody)
        clubTotals[archer.club].append(archer.total());
    QJsonObject team;
    for (int t = 0; t < teams; ++t) {
        QVector<QPair<int, QString>> scores;
        for (auto it = clubTotals.begin(); it != clubTotals.end(); ++it) {
            QVector<int> totals = it.value();
            // A club with fewer than three archers has no team and is left out.
            if (totals.size() < 3)
                continue;
            std::sort(totals.begin(), totals.end(), std::greater<int>());
            // Each team category shows the clubs a little differently, as if it held other archers.
            const int score = totals[0] + totals[1] + totals[2] - int(random.bounded(40)) * (t > 0);
            scores.append({ score, it.key() });
        }
        std::stable_sort(scores.begin(), scores.end(),
            [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first > b.first; });
        QJsonArray entries;
        int rank = 0;
        // Only the best eight clubs are listed. Ties share a rank, as in the individual lists.
        for (int i = 0; i < scores.size() && i < 8; ++i) {
            if (i == 0 || scores[i].first != scores[i - 1].first)
                rank = i + 1;
            entries.append(
                QJsonObject { { "rank", rank }, { "name", scores[i].second }, { "score", scores[i].first } });
        }
        // Team categories reuse the individual naming, so each name is distinct and no insert
        // replaces an earlier one.
        const QString name = QStringLiteral("Équipes ") + categoryName(t);
        team.insert(name, entries);
    }

    // heatIndex is fixed. volleyIndex is passed through as given, so the setup value -1 reaches
    // the document.
    return QJsonObject {
        { "dataType", "ranking" },
        { "title", "Concours de charge" },
        { "heatIndex", 2 },
        { "volleyIndex", volleyIndex },
        { "arrowCount", ArrowsPerVolley },
        { "ranking", ranking },
        { "team", team },
    };
}

// toInt fails on text that is not a whole number or does not fit an int. value is still written on
// failure, and the caller then stops.
bool readCount(const QCommandLineParser& parser, const QString& option, int minimum, int& value)
{
    bool ok = false;
    value = parser.value(option).toInt(&ok);
    if (ok && value >= minimum)
        return true;
    QTextStream(stderr) << "--" << option << " needs a whole number of at least " << minimum << ", not \""
                        << parser.value(option) << "\"\n";
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before parser.process, which reads its arguments and can
    // print help.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scoreboard-samplegen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a ranking document of N archers spread over C categories, with realistic French names,\n"
        "clubs, target positions and 18 m scores (30-arrow rounds of 3-arrow volleys), for load and\n"
        "speed work on the display. The same options and seed always give the same document.\n"
        "Every category is running unless --idle-categories says otherwise; categories of 12 archers\n"
        "or more get a cut (8, 16 or 32). The document is pretty-printed UTF-8 JSON."));
    parser.addHelpOption();
    // Every option except output has a default, so readCount always finds text to parse.
    parser.addOptions({
        { "archers", "Number of archers in all categories (default 200).", "N", "200" },
        { "categories", "Number of categories (default 8).", "C", "8" },
        { "idle-categories", "How many of the last categories are not being shot (default 0).", "K", "0" },
        { "teams", "Number of team categories (default 2).", "T", "2" },
        { "volley-index", "Zero-based volley in progress; -1 for the setup screen (default 5).", "V", "5" },
        { "seed", "Seed of the random choices (default 1).", "S", "1" },
        { "output", "Write to FILE instead of standard output.", "FILE" },
    });
    // Exits the program on --help or an unknown option.
    parser.process(app);

    int archers = 0, categories = 0, idle = 0, teams = 0, volleyIndex = 0, seed = 0;
    // Any bad count stops the program with exit code 2 before anything is written.
    if (!readCount(parser, "archers", 0, archers) || !readCount(parser, "categories", 1, categories)
        || !readCount(parser, "idle-categories", 0, idle) || !readCount(parser, "teams", 0, teams)
        || !readCount(parser, "volley-index", -1, volleyIndex) || !readCount(parser, "seed", 0, seed))
        return 2;
    idle = qMin(idle, categories);

    // During the setup phase nothing of the round has been shot yet.
    const int volleysShot = qMin(volleyIndex + 1, VolleysPerRound);
    // Examples: volley index -1 gives 0 volleys shot, 5 gives 6, and 12 is held at 10. The seed's
    // minimum of 0 keeps the cast to quint32 from wrapping.
    Generator generator(quint32(seed), volleysShot);
    // Indented output is the pretty-printed UTF-8 JSON the help text promises.
    const QByteArray text = QJsonDocument(generator.document(archers, categories, idle, teams, volleyIndex))
                                .toJson(QJsonDocument::Indented);

    // One QFile serves both a named file and standard output, so both share the write check below.
    QFile out;
    if (parser.isSet("output")) {
        out.setFileName(parser.value("output"));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(stderr) << "Cannot write " << out.fileName() << ": " << out.errorString() << "\n";
            return 1;
        }
    } else if (!out.open(stdout, QIODevice::WriteOnly)) {
        return 1;
    }
    // A short write counts as a failure, with exit code 1.
    if (out.write(text) != text.size()) {
        QTextStream(stderr) << "Cannot write " << out.fileName() << ": " << out.errorString() << "\n";
        return 1;
    }
    return 0;
}
