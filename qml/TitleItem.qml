import QtQuick 2.5

// A category or match-block title: its text starts where the ranking rows' names start.
Rectangle {
    id: titleItem

    property var name
    property int fontRatio: 90

    implicitHeight: 30
    color: "white"

    Text {
        id: nameText
        objectName: "nameText"
        x: Math.round(1.4 * titleItem.height)
        width: titleItem.width - x
        height: titleItem.height
        text: titleItem.name === undefined ? "" : titleItem.name
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: Math.max(1, Math.round(titleItem.height * titleItem.fontRatio / 100))
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
