import QtQuick 2.5

// The bar under the header naming the category whose rows are passing.
Rectangle {
    id: subtitle

    property alias text: label.text
    property int fontRatio: 80

    color: "white"
    implicitHeight: 30

    Text {
        id: label
        width: subtitle.width
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: Math.max(1, Math.round(subtitle.height * subtitle.fontRatio / 100))
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
}
