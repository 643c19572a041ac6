import QtQuick 2.5

// The advert row: a grey band whose picture spans the blank rows around it.
Rectangle {
    id: advertItem

    property var span
    property var location

    readonly property string pictureSource: location ? location : "qrc:/images/adbanner.png"

    implicitHeight: 30
    color: "grey"

    Image {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        // Decoded at its final height; the width follows the picture's own aspect ratio.
        sourceSize.height: Math.max(1, (advertItem.span > 0 ? advertItem.span : 1) * advertItem.height)
        asynchronous: false
        source: advertItem.pictureSource
        onStatusChanged: {
            if (status === Image.Error)
                console.warn("Cannot load the advert picture", advertItem.pictureSource)
        }
    }
}
