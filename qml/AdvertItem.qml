import QtQuick 2.5

// The advert row: a grey band whose picture spans the blank rows around it.
Rectangle {
    id: advertItem

    property var span
    property var location

    readonly property string pictureSource: location ? location : "qrc:/images/adbanner.png"

    implicitHeight: 30
    color: "grey"

    readonly property int blockHeight: (span > 0 ? span : 1) * height
    // Uniform scale that fits the decoded picture into the block, enlarging a small one.
    readonly property real pictureScale: picture.implicitWidth > 0 && picture.implicitHeight > 0
                                   ? Math.min(width / picture.implicitWidth, blockHeight / picture.implicitHeight) : 0

    // The picture fills the block, as high as its rows or as wide as the row, its proportions
    // kept, enlarged if need be. It is decoded off the main thread and never larger than the block
    // (a fit, scaled down only), so that a picture of any size costs no more than the block it is
    // drawn in; nothing is decoded before the block has a size.
    Image {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        width: Math.round(implicitWidth * advertItem.pictureScale)
        height: Math.round(implicitHeight * advertItem.pictureScale)
        sourceSize.width: advertItem.width
        sourceSize.height: advertItem.blockHeight
        asynchronous: true
        source: advertItem.width > 0 && advertItem.blockHeight > 0 ? advertItem.pictureSource : ""
        onStatusChanged: {
            if (status === Image.Error)
                console.warn("Cannot load the advert picture", advertItem.pictureSource)
        }
    }
}
