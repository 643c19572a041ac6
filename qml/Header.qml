import QtQuick 2.5

// The white band at the top: the document's title on the left, the operator's marquee on the right.
Rectangle {
    id: header

    property alias titleText: titleLabel.text
    property alias marqueeText: marquee.marqueeText
    property int fontRatio: 90
    property alias marqueeVisible: marquee.visible

    color: "white"
    height: 30
    width: parent ? parent.width : 0
    anchors.top: parent ? parent.top : undefined

    // Room the marquee keeps on the right whatever the title's length, while it has a message.
    readonly property int marqueeRoom: marquee.visible && marquee.marqueeText !== "" ? Math.round(width / 3) : 0

    Text {
        id: titleLabel
        objectName: "titleLabel"
        x: 10
        // Its natural width, cut with an ellipsis where it would push the marquee aside.
        width: Math.max(0, Math.min(implicitWidth, header.width - x - 50 - header.marqueeRoom))
        height: header.height
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: Math.max(1, Math.round(header.height * header.fontRatio * 0.8 / 100))
        verticalAlignment: Text.AlignVCenter
    }

    Marquee {
        id: marquee
        objectName: "marquee"
        anchors.left: titleLabel.right
        anchors.leftMargin: 50
        anchors.right: header.right
        height: header.height
        speed: 150
        fontRatio: Math.round(header.fontRatio * 0.65)
    }
}
