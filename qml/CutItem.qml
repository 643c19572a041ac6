import QtQuick 2.5

// The qualification limit for the final rounds, drawn right after the last qualified archer.
Rectangle {
    id: cutItem

    property int fontRatio: 90

    implicitHeight: 30
    color: "yellow"

    Text {
        id: cutText
        objectName: "cutText"
        anchors.fill: parent
        text: "Limite qualification phases finales"
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: Math.max(1, Math.round(cutItem.height * cutItem.fontRatio / 100))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
