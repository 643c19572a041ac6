import QtQuick 2.5

// The highlight of a row whose result just changed: a violet band with a bright frame, drawn
// behind the row's texts, boxes and pictures so that it never hides any of them. No row uses
// violet, and white and yellow texts stay readable on it. It holds at full strength, then fades
// out over its last `fade` milliseconds. `remaining` comes from the model when the delegate is
// made or the row changes, so a delegate made halfway through a mark joins it where it is.
Item {
    id: changeMark

    // Milliseconds the mark still has to run; 0 for no mark.
    property int remaining: 0
    property bool shown: true
    property int fade: 2000
    // Milliseconds timeLeft, counted down by this row's one animation while the mark is drawn.
    property real timeLeft: 0
    // The strength the mark was drawn with when it last (re)started.
    readonly property real startStrength: _startStrength
    property real _startStrength: 0
    property double _receivedAt: 0

    visible: timeLeft > 0
    opacity: fade > 0 ? Math.min(1, timeLeft / fade) : 1
    z: -1

    onRemainingChanged: _receive()
    onShownChanged: _start(remaining - (Date.now() - _receivedAt))
    // Most rows carry no mark: their delegates, made at every step of the scroll, skip the script.
    Component.onCompleted: if (remaining > 0) _receive()

    function _receive() {
        _receivedAt = Date.now()
        _start(remaining)
    }

    // Sequential by nature: the countdown starts from wherever the mark stands now.
    function _start(from) {
        countdown.stop()
        timeLeft = shown && from > 0 ? from : 0
        _startStrength = timeLeft > 0 ? opacity : 0
        if (timeLeft <= 0)
            return
        countdown.from = timeLeft
        countdown.duration = timeLeft
        countdown.start()
    }

    NumberAnimation {
        id: countdown
        target: changeMark
        property: "timeLeft"
        to: 0
    }

    Rectangle {
        objectName: "changeBand"
        anchors.fill: parent
        color: "#6a1b9a"
        border.color: "#ff4dff"
        border.width: Math.max(2, Math.round(0.1 * changeMark.height))
    }
}
