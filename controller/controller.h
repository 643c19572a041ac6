#pragma once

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

public:
    using AddressSource = std::function<QStringList()>;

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

    // The address source is the device's interfaces unless a test supplies its own.
    explicit Controller(QObject* parent = nullptr, AddressSource addressSource = AddressSource());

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

    void setFontRatio(int fontRatio);
    void setSpeed(int speed);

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
    void quit();
    void connected();
    void disconnected(const QString& msg);

private slots:
    void checkConnectionStatus();

private:
    template <typename T>
    void store(T& member, const T& value, const char* key, void (Controller::*notify)(T));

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
    AddressSource m_addressSource;
};
