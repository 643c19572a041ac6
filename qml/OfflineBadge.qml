import QtQuick 2.5

// Says since when the results on screen have had no server behind them; hidden while empty.
Rectangle {
    id: badge

    property alias text: label.text
    property int rowHeight: 30
    property int maxWidth: 400
    // Readable from the back of the room even with small rows.
    readonly property int textSize: Math.max(16, Math.round(rowHeight * 0.6))

    visible: text !== ""
    width: Math.min(label.implicitWidth + textSize, maxWidth)
    height: Math.max(rowHeight, textSize + 10)
    color: "darkred"
    border.color: "white"
    border.width: 1

    Text {
        id: label
        objectName: "offlineText"
        anchors.centerIn: parent
        width: badge.width - badge.textSize
        height: badge.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Shrinks rather than spills when half the view is too narrow for it.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        font.pixelSize: badge.textSize
        font.bold: true
        color: "white"
        textFormat: Text.PlainText
    }
}
