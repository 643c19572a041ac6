import QtQuick 2.5

// A push button for the keyboard and the mouse. It acts on the press (Return, or a mouse or touch
// press) so the operator sees the effect at once; Space is left to the enclosing views.
Rectangle {
    id: buttonRoot

    property alias text: label.text
    property alias horizontalAlignment: label.horizontalAlignment
    property url sourceNormal
    property url sourcePressed

    signal buttonClicked()

    function press() {
        state = "buttonPressed"
        buttonClicked()
    }

    function release() {
        state = "buttonReleased"
    }

    implicitWidth: label.implicitWidth + 30
    implicitHeight: label.implicitHeight + 20
    radius: 5
    border.width: 2
    border.color: "white"
    color: activeFocus ? "steelblue" : "darkslategray"
    state: "buttonReleased"

    states: [
        State {
            name: "buttonPressed"
            PropertyChanges { target: buttonRoot; color: "white" }
            PropertyChanges { target: label; color: "black" }
            PropertyChanges { target: picture; source: buttonRoot.sourcePressed }
        },
        State {
            name: "buttonReleased"
        }
    ]

    Image {
        id: picture
        anchors.centerIn: parent
        width: parent.width
        height: parent.height / 2
        fillMode: Image.PreserveAspectFit
        source: buttonRoot.sourceNormal
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 30
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 20
        color: "white"
        textFormat: Text.PlainText
    }

    Keys.onReturnPressed: press()
    // The release is only watched, never consumed: it may belong to a key handled further up.
    Keys.onReleased: release()
    // A button that loses the focus while held must not stay white.
    onActiveFocusChanged: if (!activeFocus) release()

    MouseArea {
        anchors.fill: parent
        onPressed: {
            buttonRoot.forceActiveFocus()
            buttonRoot.press()
        }
        onReleased: buttonRoot.release()
        onCanceled: buttonRoot.release()
    }
}
