import QtQuick 2.5

// Where an archer shoots: name, category, target position and the kind of target face.
Item {
    id: positionItem

    property var name
    property var categ
    property var position
    property var trispot
    property int fontRatio: 90

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))

    implicitHeight: 30

    Text {
        id: nameText
        objectName: "nameText"
        x: Math.round(1.4 * positionItem.h)
        width: categText.x - x
        height: positionItem.h
        text: positionItem.name === undefined ? "" : positionItem.name
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: positionItem.textSize
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Text {
        id: categText
        objectName: "categText"
        x: Math.round(positionItem.width * 2 / 3)
        width: Math.max(0, targetRow.x - x)
        height: positionItem.h
        text: positionItem.categ === undefined ? "" : positionItem.categ
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: positionItem.textSize
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Row {
        id: targetRow
        anchors.right: parent.right
        anchors.rightMargin: Math.round(1.4 * positionItem.h)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Rectangle {
            id: positionBox
            objectName: "positionBox"
            width: Math.round(1.8 * positionItem.h)
            height: Math.round(0.9 * positionItem.h)
            radius: 0.3 * positionItem.h
            color: "cyan"

            Text {
                anchors.fill: parent
                text: positionItem.position === undefined ? "" : positionItem.position
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: Math.max(1, Math.round(0.9 * positionItem.h * positionItem.fontRatio / 100))
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Image {
            id: targetImage
            objectName: "targetImage"
            width: Math.round(0.9 * positionItem.h)
            height: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            source: positionItem.trispot === true ? "qrc:/images/trispot.png" : "qrc:/images/singlespot.png"
        }
    }
}
