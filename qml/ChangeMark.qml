import QtQuick 2.5

// The highlight of a row whose result just changed: a violet band with a bright frame, drawn
// behind the row's texts, boxes and pictures so that it never hides any of them. No row uses
// violet, and it keeps white and yellow texts readable. It holds at full strength, then fades
// out over its last `fade` milliseconds. `remaining` comes from the model when the delegate is
// made or the row changes, so a delegate made halfway through a mark joins it where it is.
Item {
    id: changeMark

    // Milliseconds the mark still has to run; 0 for no mark.
    property int remaining: 0
    property bool shown: true
    property int fade: 2000
    property int rowHeight: height
    // Where the fade starts for the current `remaining`: 1 while the mark is still held.
    readonly property real startStrength: fade > 0 ? Math.min(1, remaining / fade) : 0
    // Milliseconds left, counted down by the one animation of this row while it runs.
    property real left: 0

    readonly property bool active: shown && remaining > 0

    visible: active && left > 0
    opacity: fade > 0 ? Math.min(1, left / fade) : 0
    z: -1

    onRemainingChanged: restart()
    onShownChanged: restart()
    Component.onCompleted: restart()

    function restart() {
        countdown.stop()
        left = active ? remaining : 0
        if (active)
            countdown.start()
    }

    NumberAnimation {
        id: countdown
        target: changeMark
        property: "left"
        from: changeMark.remaining
        to: 0
        duration: changeMark.remaining
    }

    Rectangle {
        objectName: "changeBand"
        anchors.fill: parent
        color: "#6a1b9a"
        border.color: "#ff4dff"
        border.width: Math.max(2, Math.round(0.1 * changeMark.rowHeight))
    }
}
