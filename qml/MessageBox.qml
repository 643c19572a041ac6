import QtQuick 2.5

// The controller's message (network state, addresses), under the middle of the screen.
Rectangle {
    id: messageBox

    property alias text: messageText.text

    visible: text !== ""
    width: messageText.width + 20
    height: messageText.height + 20
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.top: parent ? parent.verticalCenter : undefined
    color: "white"

    Text {
        id: messageText
        anchors.centerIn: parent
        width: 300
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
