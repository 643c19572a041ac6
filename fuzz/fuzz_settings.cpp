// Arbitrary contents of the settings file that the display reads at start: the list model and the
// controller must come up with every property within its documented fallbacks.

#include "fuzzsupport.h"

#include "app/settingsfilecheck.h"
#include "controller/controller.h"
#include "model/listmodel.h"
#include "rows/rowmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

namespace {

QString settingsFile;
int demoRowCount = 0;

void writeSettingsFile(const uint8_t* data, size_t size)
{
    QFile file(settingsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FuzzSupport::fail("cannot write the settings file");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    // The settings store re-reads a file only when its size or time changed: give each input a
    // time of its own, so that two inputs of one size within a millisecond are both read.
    static long long tick = 1000000000;
    ++tick;
    const struct timespec times[2] = { { tick, 0 }, { tick, 0 } };
    utimensat(AT_FDCWD, QFile::encodeName(settingsFile).constData(), times, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::setUp();
    settingsFile = QSettings().fileName();
    QFile::remove(settingsFile);
    // Nothing writes the store at start any more, so its folder may not exist yet.
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    // With no settings file the model shows the demonstration rows alone (advert off by default).
    ListModel model;
    demoRowCount = model.rowCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeSettingsFile(data, size);
    // As the display starts: the file is checked before anything reads the store.
    SettingsFileCheck::checkDefaultStore();
    {
        ListModel model;
        if (model.rowHeight() < ListModel::MinStoredRowHeight || model.rowHeight() > ListModel::MaxStoredRowHeight)
            FuzzSupport::fail("row height outside its stored bounds");
        if (model.advertLineCount() > ListModel::MaxStoredAdvertLineCount)
            FuzzSupport::fail("advert line count above its stored bound");
        // The advert block is at most the bound plus its picture row.
        if (model.rowCount() > 2 * (demoRowCount + ListModel::MaxStoredAdvertLineCount + 1))
            FuzzSupport::fail("the advert block grew past its bound");
        if (!model.advertFile().isEmpty()) {
            const QUrl url(model.advertFile());
            if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
                FuzzSupport::fail("an advert picture that is not a local file was kept");
        }
        for (int i = 0; i < model.rowCount(); ++i) {
            for (int role = RowModel::RowTypeRole; role <= RowModel::MatchMarker5Role; ++role)
                model.rowData(i, role);
        }
    }
    {
        Controller controller(nullptr, [] { return QStringList(); });
        if (controller.fontRatio() < Controller::MinStoredFontRatio
            || controller.fontRatio() > Controller::MaxStoredFontRatio)
            FuzzSupport::fail("font ratio outside its stored bounds");
        if (controller.speed() < Controller::MinStoredSpeed)
            FuzzSupport::fail("scroll speed below its stored bound");
        if (controller.busy() || controller.message().isEmpty())
            FuzzSupport::fail("no network status without interfaces");
    }
    return 0;
}
