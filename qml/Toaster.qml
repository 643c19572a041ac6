import QtQuick 2.5

// A short message over the list: 200 ms at full strength, then a 200 ms fade.
Rectangle {
    id: toasterRoot

    visible: false
    width: parent ? parent.width : 0
    height: toasterText.height + 20
    anchors.bottom: parent ? parent.verticalCenter : undefined
    color: "white"

    function toast(text) {
        fade.stop()
        toasterText.text = text
        opacity = 1
        visible = true
        // Not restarted by a second toast: the fade still begins 200 ms after the first one.
        holdTimer.start()
    }

    Text {
        id: toasterText
        objectName: "toasterText"
        anchors.verticalCenter: parent.verticalCenter
        width: toasterRoot.width
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: 30
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Timer {
        id: holdTimer
        interval: 200
        onTriggered: fade.start()
    }

    NumberAnimation {
        id: fade
        target: toasterRoot
        property: "opacity"
        from: 1
        to: 0
        duration: 200
        easing.type: Easing.Linear
        onStopped: {
            toasterRoot.visible = false
            toasterRoot.opacity = 1
        }
    }
}
