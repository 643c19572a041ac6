import QtQuick 2.5

// Where an archer shoots: name, category, target position and the kind of target face.
Item {
    id: positionItem

    property var name
    property var categ
    property var position
    property var trispot
    property int fontRatio: 90
    // Milliseconds the row's mark of a recent change still has to run, and whether marks are drawn.
    property int changeMark: 0
    property bool changesVisible: true

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))
    readonly property var columns: layoutColumns()

    implicitHeight: 30

    ChangeMark {
        objectName: "changeMark"
        anchors.fill: parent
        remaining: positionItem.changeMark
        shown: positionItem.changesVisible
    }

    // The category tells men from women, so it takes the room it needs before the name does: it
    // starts at two thirds of the row, or further left for a long one, and the name keeps at
    // least its first characters. In a row too narrow for all of it, the margins narrow first,
    // then the target picture goes, then the category; the position box always holds its text.
    function layoutColumns() {
        var gap = Math.ceil(0.4 * textSize)
        var nameLeast = 3 * textSize
        var categLeast = 3 * textSize
        var c = {
            margin: Math.round(1.4 * h),
            box: Math.max(Math.round(1.8 * h),
                          Math.ceil(positionText.implicitWidth) + Math.ceil(0.4 * positionText.font.pixelSize)),
            picture: Math.round(0.9 * h),
            showPicture: true
        }
        function needed() {
            return 2 * c.margin + nameLeast + gap + categLeast + gap + c.box + (c.showPicture ? 5 + c.picture : 0)
        }
        if (needed() > width)
            c.margin = Math.round(0.2 * h)
        if (needed() > width)
            c.showPicture = false
        c.pictureX = width - c.margin - c.picture
        c.boxX = (c.showPicture ? c.pictureX - 5 : width - c.margin) - c.box
        var categEnd = c.boxX - gap
        c.categX = Math.min(categEnd, Math.max(c.margin + nameLeast + gap,
                            Math.min(Math.round(width * 2 / 3), categEnd - Math.ceil(categText.implicitWidth))))
        c.categWidth = Math.max(0, categEnd - c.categX)
        c.nameWidth = Math.max(0, c.categX - gap - c.margin)
        return c
    }

    Text {
        id: nameText
        objectName: "nameText"
        x: positionItem.columns.margin
        width: positionItem.columns.nameWidth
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
        x: positionItem.columns.categX
        width: positionItem.columns.categWidth
        height: positionItem.h
        text: positionItem.categ === undefined ? "" : positionItem.categ
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: positionItem.textSize
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Rectangle {
        id: positionBox
        objectName: "positionBox"
        x: positionItem.columns.boxX
        y: Math.round((positionItem.h - height) / 2)
        width: positionItem.columns.box
        height: Math.round(0.9 * positionItem.h)
        radius: 0.3 * positionItem.h
        color: "cyan"

        Text {
            id: positionText
            objectName: "positionText"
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
        x: positionItem.columns.pictureX
        y: Math.round((positionItem.h - height) / 2)
        width: positionItem.columns.picture
        height: width
        visible: positionItem.columns.showPicture
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        source: positionItem.trispot === true ? "qrc:/images/trispot.png" : "qrc:/images/singlespot.png"
    }
}
