#pragma once

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <limits>

// The operator's display settings, persisted in the settings store, the connection status texts
// and the quit request. Lives on the main thread; the views change it only through its slots.
class Controller : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int fontRatio READ fontRatio NOTIFY fontRatioChanged)
    Q_PROPERTY(int speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString marquee READ marquee NOTIFY marqueeChanged)
    Q_PROPERTY(int marqueeMaxLength READ marqueeMaxLength CONSTANT)
    Q_PROPERTY(bool displayMarquee READ displayMarquee NOTIFY displayMarqueeChanged)
    Q_PROPERTY(bool positionChecked READ positionChecked NOTIFY positionCheckedChanged)
    Q_PROPERTY(bool progressChecked READ progressChecked NOTIFY progressCheckedChanged)
    Q_PROPERTY(bool trendChecked READ trendChecked NOTIFY trendCheckedChanged)
    Q_PROPERTY(bool keepResultsOffline READ keepResultsOffline NOTIFY keepResultsOfflineChanged)
    Q_PROPERTY(bool signalChanges READ signalChanges NOTIFY signalChangesChanged)
    Q_PROPERTY(int rotation READ rotation NOTIFY rotationChanged)
    Q_PROPERTY(int margin READ margin NOTIFY marginChanged)
    Q_PROPERTY(int panelPage READ panelPage NOTIFY panelPageChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool waitingShown READ waitingShown NOTIFY waitingShownChanged)
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY offlineTextChanged)
    Q_PROPERTY(QString lastUpdateText READ lastUpdateText NOTIFY lastUpdateTextChanged)

public:
    using AddressSource = std::function<QStringList()>;
    using Clock = std::function<QDateTime()>;

    static constexpr int DefaultFontRatio = 90;
    static constexpr int MinFontRatio = 30;
    static constexpr int MaxFontRatio = 100;
    static constexpr int FontRatioStep = 5;
    static constexpr int DefaultSpeed = 700;
    static constexpr int MinSpeed = 100;
    static constexpr int MaxSpeed = 2000;
    static constexpr int SpeedStep = 10;
    static constexpr int StatusIntervalMs = 3000;
    // What the marquee page's text field holds. A longer text would be cut by the field, which
    // would then write the cut text back to the store at every start.
    static constexpr int MarqueeMaxLength = 32767;
    // Stored values outside these ranges would break the layout or the scroll step (a zero
    // duration restarts the step without end); they are replaced by the defaults at start.
    static constexpr int MinStoredFontRatio = 1;
    static constexpr int MaxStoredFontRatio = 500;
    static constexpr int MinStoredSpeed = 1;
    static constexpr int MaxStoredSpeed = std::numeric_limits<int>::max();
    static constexpr int RotationStep = 90;
    static constexpr int MinMargin = 0;
    static constexpr int MaxMargin = 10;
    static constexpr int PageCount = 5;
    // How long the last results stay alone on screen once the server is gone; after that the
    // operator must see that the display is waiting.
    static constexpr int OfflineGraceSeconds = 5 * 60;

    // The address source is the device's interfaces and the clock the local time, unless a test
    // supplies its own.
    explicit Controller(
        QObject* parent = nullptr, AddressSource addressSource = AddressSource(), Clock clock = Clock());

    int fontRatio() const { return m_fontRatio; }
    int speed() const { return m_speed; }
    QString message() const { return m_message; }
    QString status() const { return m_status; }
    bool busy() const { return m_busy; }
    QString marquee() const { return m_marquee; }
    int marqueeMaxLength() const { return MarqueeMaxLength; }
    bool displayMarquee() const { return m_displayMarquee; }
    bool positionChecked() const { return m_positionChecked; }
    bool progressChecked() const { return m_progressChecked; }
    bool trendChecked() const { return m_trendChecked; }
    bool keepResultsOffline() const { return m_keepResultsOffline; }
    bool signalChanges() const { return m_signalChanges; }
    int rotation() const { return m_rotation; }
    int margin() const { return m_margin; }
    int panelPage() const { return m_panelPage; }
    bool fullScreen() const { return m_fullScreen; }
    bool waitingShown() const { return m_waitingShown; }
    QString offlineText() const { return m_offlineText; }
    QString lastUpdateText() const { return m_lastUpdateText; }

    void setFontRatio(int fontRatio);
    void setSpeed(int speed);
    // Only 0, 90, 180 and 270; any other value is refused with a warning.
    void setRotation(int rotation);
    // Within MinMargin to MaxMargin; any other value is refused with a warning.
    void setMargin(int margin);

    static QString defaultMarquee();
    // The text cut to MarqueeMaxLength characters, never inside a surrogate pair.
    static QString boundedMarquee(const QString& marquee);

signals:
    void fontRatioChanged(int fontRatio);
    void speedChanged(int speed);
    void messageChanged(QString message);
    void statusChanged(QString status);
    void busyChanged(bool busy);
    void marqueeChanged(QString marquee);
    void displayMarqueeChanged(bool displayMarquee);
    void positionCheckedChanged(bool positionChecked);
    void progressCheckedChanged(bool progressChecked);
    void trendCheckedChanged(bool trendChecked);
    void keepResultsOfflineChanged(bool keepResultsOffline);
    void signalChangesChanged(bool signalChanges);
    void rotationChanged(int rotation);
    void marginChanged(int margin);
    void panelPageChanged(int panelPage);
    void fullScreenChanged(bool fullScreen);
    void waitingShownChanged(bool waitingShown);
    void offlineTextChanged(QString offlineText);
    void lastUpdateTextChanged(QString lastUpdateText);
    void needToQuit();

public slots:
    void decFontRatio();
    void incFontRatio();
    void decSpeed();
    void incSpeed();
    void setMarquee(const QString& marquee);
    void setDisplayMarquee(bool displayMarquee);
    void setPositionChecked(bool checked);
    void setProgressChecked(bool checked);
    void setTrendChecked(bool checked);
    void setKeepResultsOffline(bool keep);
    void setSignalChanges(bool signal);
    void decRotation();
    void incRotation();
    void decMargin();
    void incMargin();
    // The configuration page the panel shows, 0 to PageCount - 1; any other index is refused.
    void setPanelPage(int page);
    void setFullScreen(bool fullScreen);
    void quit();
    void connected();
    void disconnected(const QString& msg);
    // A document's rows have reached the screen; only those that came from a server count.
    void documentShown();

private slots:
    void checkConnectionStatus();

private:
    template <typename T>
    void store(T& member, const T& value, const char* key, void (Controller::*notify)(T));
    // What the view shows over the results while no server is connected.
    void updateOfflineView();

    QSettings m_settings;
    int m_fontRatio = DefaultFontRatio;
    QString m_message;
    QString m_status;
    QTimer m_statusTimer;
    bool m_busy = false;
    bool m_connected = false;
    int m_speed = DefaultSpeed;
    QString m_marquee;
    bool m_displayMarquee = true;
    bool m_positionChecked = true;
    bool m_progressChecked = true;
    bool m_trendChecked = true;
    bool m_keepResultsOffline = false;
    bool m_signalChanges = true;
    int m_rotation = 0;
    int m_margin = 0;
    int m_panelPage = 0;
    bool m_fullScreen = false;
    bool m_waitingShown = true;
    QString m_offlineText;
    QString m_lastUpdateText;
    // Set by the first connection: from then on every document shown came from a server.
    bool m_everConnected = false;
    bool m_serverResultsShown = false;
    QDateTime m_lostAt; // invalid while connected or before the first connection
    AddressSource m_addressSource;
    Clock m_clock;
};
