import QtQuick 2.5

// One volley score of a match; the marked volley is drawn inverted.
Rectangle {
    id: matchVolley

    property bool marker: false
    property alias text: volleyText.text
    property alias fontPixelSize: volleyText.font.pixelSize

    implicitHeight: 30
    width: 2 * height
    radius: 20
    color: marker ? "white" : "black"

    Text {
        id: volleyText
        objectName: "volleyText"
        anchors.fill: parent
        textFormat: Text.PlainText
        color: matchVolley.marker ? "#010101" : "#FEFEFE"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
