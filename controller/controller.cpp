/*
 * Holds the display's operator settings and its connection status for the QML views. The
 * constructor loads each setting from QSettings, and every setter goes through store, which writes
 * the setting and emits its change signal only when the value differs. connected and disconnected
 * record the link to the server and re-evaluate at once; while disconnected, checkConnectionStatus
 * re-runs itself on a single-shot timer and reads addresses from the injected source.
 * documentShown and the keep-results-offline setting feed updateOfflineView, which chooses between
 * the waiting screen and an offline badge from the time the server was lost.
 */
#include "controller/controller.h"

#include "controller/connectivity.h"
#include "model/settingsread.h"

#include <QDebug>
#include <QQmlEngine>

#ifndef SCOREBOARD_RESULTS_ADDRESS
// Used only when the build defines no results address; it ends the default marquee text.
#define SCOREBOARD_RESULTS_ADDRESS "https://resultats.example.org"
#endif

namespace {
const QString kVersion = QStringLiteral("v4.0");
// The only rotations that setRotation and the constructor accept.
const QList<int> kRotations { 0, 90, 180, 270 };

// Builds every last-update text, including the placeholder the constructor shows before any
// document.
QString lastUpdate(const QString& time)
{
    return QStringLiteral("Dernière mise à jour %1").arg(time);
}
}

// An empty address source or clock falls back to the network interfaces and the current time, so
// either can be replaced.
Controller::Controller(QObject* parent, AddressSource addressSource, Clock clock)
    : QObject(parent)
    , m_marquee(defaultMarquee())
    , m_lastUpdateText(lastUpdate(QStringLiteral("--:--:--")))
    , m_addressSource(addressSource ? std::move(addressSource) : AddressSource(&Connectivity::getIPAddressList))
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{
    // Single-shot: each disconnected pass of checkConnectionStatus restarts it and connected stops
    // it, so the check repeats only while disconnected.
    m_statusTimer.setSingleShot(true);
    // The QML engine must never delete this object; the C++ side owns it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    m_positionChecked = m_settings.value(QStringLiteral("positionChecked"), true).toBool();
    m_progressChecked = m_settings.value(QStringLiteral("progressChecked"), true).toBool();
    m_trendChecked = m_settings.value(QStringLiteral("trendChecked"), true).toBool();
    m_fontRatio = SettingsRead::integer(
        m_settings, QStringLiteral("fontRatio"), DefaultFontRatio, MinStoredFontRatio, MaxStoredFontRatio);
    m_speed = SettingsRead::integer(m_settings, QStringLiteral("speed"), DefaultSpeed, MinStoredSpeed, MaxStoredSpeed);
    // Shown cut, but the operator's stored text stays as it is until he edits it.
    const QString storedMarquee = m_settings.value(QStringLiteral("marquee"), defaultMarquee()).toString();
    m_marquee = boundedMarquee(storedMarquee);
    if (m_marquee.size() != storedMarquee.size())
        qWarning() << "The stored marquee has" << storedMarquee.size() << "characters: only the first"
                   << m_marquee.size() << "are shown";
    m_displayMarquee = m_settings.value(QStringLiteral("displayMarquee"), true).toBool();
    m_keepResultsOffline = SettingsRead::boolean(m_settings, QStringLiteral("keepResultsOffline"), false);
    m_signalChanges = SettingsRead::boolean(m_settings, QStringLiteral("signalChanges"), true);
    // The stored rotation is checked against the four allowed angles, with 0 as the default.
    m_rotation = SettingsRead::choice(m_settings, QStringLiteral("rotation"), 0, kRotations);
    m_margin = SettingsRead::integer(m_settings, QStringLiteral("margin"), 0, MinMargin, MaxMargin);
    // The range 0 to PageCount - 1 is the same one setPanelPage checks.
    m_panelPage = SettingsRead::integer(m_settings, QStringLiteral("panelPage"), 0, 0, PageCount - 1);
    m_fullScreen = SettingsRead::boolean(m_settings, QStringLiteral("fullScreen"), false);

    connect(&m_statusTimer, &QTimer::timeout, this, &Controller::checkConnectionStatus);
    // Sets the status and message at construction; while not connected this also starts the timer.
    checkConnectionStatus();
}

QString Controller::defaultMarquee()
{
    return QStringLiteral("Retrouvez les résultats en direct sur internet à l'adresse: ")
        + QStringLiteral(SCOREBOARD_RESULTS_ADDRESS);
}

// Shared by every setter: an unchanged value neither writes QSettings nor emits, so repeated sets
// cost nothing.
template <typename T>
void Controller::store(T& member, const T& value, const char* key, void (Controller::*notify)(T))
{
    if (member == value)
        return;
    member = value;
    // The setting is written before the signal, so a slot that reads QSettings already sees the
    // new value.
    m_settings.setValue(QLatin1String(key), value);
    emit(this->*notify)(member);
}

void Controller::setFontRatio(int fontRatio)
{
    store(m_fontRatio, fontRatio, "fontRatio", &Controller::fontRatioChanged);
}

void Controller::setSpeed(int speed)
{
    store(m_speed, speed, "speed", &Controller::speedChanged);
}

QString Controller::boundedMarquee(const QString& marquee)
{
    if (marquee.size() <= MarqueeMaxLength)
        return marquee;
    // Example: if the limit were 10 and index 9 held the first half of a surrogate pair, only 9
    // units are kept, so no lone high surrogate ends the text.
    const int length = marquee.at(MarqueeMaxLength - 1).isHighSurrogate() ? MarqueeMaxLength - 1 : MarqueeMaxLength;
    return marquee.left(length);
}

void Controller::setMarquee(const QString& marquee)
{
    const QString bounded = boundedMarquee(marquee);
    // The sizes differ only when the text was cut.
    if (bounded.size() != marquee.size())
        qWarning() << "A marquee of" << marquee.size() << "characters is cut to its first" << bounded.size();
    store(m_marquee, bounded, "marquee", &Controller::marqueeChanged);
}

void Controller::setDisplayMarquee(bool displayMarquee)
{
    store(m_displayMarquee, displayMarquee, "displayMarquee", &Controller::displayMarqueeChanged);
}

void Controller::setPositionChecked(bool checked)
{
    store(m_positionChecked, checked, "positionChecked", &Controller::positionCheckedChanged);
}

void Controller::setProgressChecked(bool checked)
{
    store(m_progressChecked, checked, "progressChecked", &Controller::progressCheckedChanged);
}

void Controller::setTrendChecked(bool checked)
{
    store(m_trendChecked, checked, "trendChecked", &Controller::trendCheckedChanged);
}

void Controller::setKeepResultsOffline(bool keep)
{
    store(m_keepResultsOffline, keep, "keepResultsOffline", &Controller::keepResultsOfflineChanged);
    // Runs even when store returned early; updateOfflineView emits only when its results change.
    updateOfflineView();
}

void Controller::setSignalChanges(bool signal)
{
    store(m_signalChanges, signal, "signalChanges", &Controller::signalChangesChanged);
}

void Controller::setRotation(int rotation)
{
    // Any other angle leaves both the rotation and the stored setting unchanged.
    if (!kRotations.contains(rotation)) {
        qWarning() << "A rotation of" << rotation << "degrees is not one of 0, 90, 180 or 270: ignored";
        return;
    }
    store(m_rotation, rotation, "rotation", &Controller::rotationChanged);
}

void Controller::decRotation()
{
    // Adding 360 before the modulo keeps the result non-negative: with a step of 90, going down
    // from 0 gives 270.
    setRotation((m_rotation + 360 - RotationStep) % 360);
}

void Controller::incRotation()
{
    // With a step of 90, going up from 270 wraps to 0.
    setRotation((m_rotation + RotationStep) % 360);
}

void Controller::setMargin(int margin)
{
    if (margin < MinMargin || margin > MaxMargin) {
        qWarning() << "A margin of" << margin << "% is outside" << MinMargin << "to" << MaxMargin << ": ignored";
        return;
    }
    store(m_margin, margin, "margin", &Controller::marginChanged);
}

void Controller::decMargin()
{
    // The guard keeps a step at the bound from reaching setMargin's warning.
    if (m_margin > MinMargin)
        setMargin(m_margin - 1);
}

void Controller::incMargin()
{
    if (m_margin < MaxMargin)
        setMargin(m_margin + 1);
}

void Controller::setPanelPage(int page)
{
    if (page < 0 || page >= PageCount) {
        qWarning() << "No configuration page" << page << ": ignored";
        return;
    }
    store(m_panelPage, page, "panelPage", &Controller::panelPageChanged);
}

void Controller::setFullScreen(bool fullScreen)
{
    store(m_fullScreen, fullScreen, "fullScreen", &Controller::fullScreenChanged);
}

void Controller::decFontRatio()
{
    // Steps only while above the minimum; setFontRatio itself checks no range.
    if (m_fontRatio > MinFontRatio)
        setFontRatio(m_fontRatio - FontRatioStep);
}

void Controller::incFontRatio()
{
    if (m_fontRatio < MaxFontRatio)
        setFontRatio(m_fontRatio + FontRatioStep);
}

void Controller::decSpeed()
{
    if (m_speed > MinSpeed)
        setSpeed(m_speed - SpeedStep);
}

void Controller::incSpeed()
{
    if (m_speed < MaxSpeed)
        setSpeed(m_speed + SpeedStep);
}

void Controller::quit()
{
    emit needToQuit();
}

void Controller::connected()
{
    qDebug() << "Connected to VOLARC";
    m_connected = true;
    // Never reset in this code, so documentShown treats every later document as the server's.
    m_everConnected = true;
    // An invalid loss time keeps the offline badge hidden until the next disconnect sets it again.
    m_lostAt = QDateTime();
    // Connected needs no periodic check, and checkConnectionStatus below does not restart the
    // timer in that state.
    m_statusTimer.stop();
    checkConnectionStatus();
}

void Controller::disconnected(const QString& msg)
{
    Q_UNUSED(msg) // the status texts come from the evaluation alone
    qDebug() << "Disconnected from VOLARC";
    // Failed attempts to reconnect keep the time the server was lost.
    if (m_connected)
        m_lostAt = m_clock();
    m_connected = false;
    // Stopped here and restarted by checkConnectionStatus, so the next check is a full interval
    // away.
    m_statusTimer.stop();
    checkConnectionStatus();
}

void Controller::checkConnectionStatus()
{
    if (m_connected) {
        m_message = QString();
        m_status = QStringLiteral("%0 | Connecté au serveur VOLARC").arg(kVersion);
        m_busy = false;
        emit messageChanged(m_message);
        emit statusChanged(m_status);
        emit busyChanged(m_busy);
        // Connected always clears waiting and the badge, since the badge needs a disconnection.
        updateOfflineView();
        return;
    }

    // The addresses are read again on every check, so a network that appears while waiting shows
    // at the next interval.
    const QStringList addresses = m_addressSource();
    if (addresses.isEmpty()) {
        m_message = QStringLiteral("Cet appareil n'est connecté à aucun réseau.\nVeuillez le connecter.");
        m_status = QStringLiteral("%0 | Aucun réseau détecté").arg(kVersion);
        m_busy = false;
    } else {
        // Several addresses are joined by commas on the one address line.
        m_message = QStringLiteral("Connecté au réseau\nIP: %0\nEn attente de VOLARC...").arg(addresses.join(QLatin1Char(',')));
        m_status = QStringLiteral("%0 | En attente de VOLARC...").arg(kVersion);
        // Busy only when a network exists but the server has not come yet; having no network is
        // not busy.
        m_busy = true;
    }
    emit messageChanged(m_message);
    emit statusChanged(m_status);
    emit busyChanged(m_busy);
    updateOfflineView();
    // Only the disconnected branch re-arms the single-shot timer.
    m_statusTimer.start(StatusIntervalMs);
}

void Controller::documentShown()
{
    // The demonstration is shown before any connection; afterwards every document is a server's.
    if (!m_everConnected)
        return;
    // Set once and not cleared here, so the offline badge stays possible after any later loss.
    m_serverResultsShown = true;
    // Formatted to the second, so two documents within the same second give the same text and no
    // signal.
    const QString text = lastUpdate(m_clock().toString(QStringLiteral("HH:mm:ss")));
    if (text != m_lastUpdateText) {
        m_lastUpdateText = text;
        emit lastUpdateTextChanged(m_lastUpdateText);
    }
    updateOfflineView();
}

void Controller::updateOfflineView()
{
    // Disconnected means waiting, unless results may be kept offline, a server document was shown
    // and the loss time is known.
    bool waiting = !m_connected;
    QString offline;
    if (!m_connected && m_keepResultsOffline && m_serverResultsShown && m_lostAt.isValid()) {
        offline = QStringLiteral("Hors ligne depuis %1").arg(m_lostAt.toString(QStringLiteral("HH:mm")));
        // A clock set back (a board without a battery meets its time server) ends the grace: the
        // operator rather sees a waiting display than a badge that never goes.
        const qint64 since = m_lostAt.secsTo(m_clock());
        // Example: if the grace were 600 s, a loss 300 s ago keeps the results under the badge,
        // while 600 s or more, or a negative span, shows the waiting screen.
        waiting = since < 0 || since >= OfflineGraceSeconds;
    }
    // Emits only on change, so the periodic check does not re-signal on every interval.
    if (waiting != m_waitingShown) {
        m_waitingShown = waiting;
        emit waitingShownChanged(m_waitingShown);
    }
    if (offline != m_offlineText) {
        m_offlineText = offline;
        emit offlineTextChanged(m_offlineText);
    }
}
