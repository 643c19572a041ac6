import QtQuick 2.5

// One team of a team ranking: rank, name and score.
Item {
    id: teamItem

    property var rank
    property var name
    property var score
    property int fontRatio: 90

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))

    implicitHeight: 30

    Rectangle {
        id: rankBox
        objectName: "rankBox"
        width: Math.round(1.4 * teamItem.h)
        height: teamItem.h
        color: "white"

        Text {
            anchors.fill: parent
            text: teamItem.rank === undefined ? "" : teamItem.rank
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: teamItem.textSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Text {
        id: nameText
        objectName: "nameText"
        anchors.left: rankBox.right
        anchors.right: scoreText.left
        height: teamItem.h
        text: " " + (teamItem.name === undefined ? "" : teamItem.name)
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: teamItem.textSize
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Text {
        id: scoreText
        objectName: "scoreText"
        anchors.right: parent.right
        width: Math.round(2.3 * teamItem.h)
        height: teamItem.h
        visible: teamItem.score > -1
        text: teamItem.score === undefined ? "" : teamItem.score
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: teamItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
