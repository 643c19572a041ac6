import QtQuick 2.5

// One team of a team ranking: rank, name and score.
Item {
    id: teamItem

    property var rank
    property var name
    property var score
    property int fontRatio: 90
    // Milliseconds the row's mark of a recent change still has to run, and whether marks are drawn.
    property int changeMark: 0
    property bool changesVisible: true

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))
    // The rank box and the score column grow to hold their text; the name gives way.
    readonly property int pad: Math.ceil(0.4 * textSize)
    readonly property int rankWidth: Math.max(Math.round(1.4 * h), Math.ceil(rankText.implicitWidth) + pad)
    readonly property int scoreWidth: Math.max(Math.round(2.3 * h), Math.ceil(scoreText.implicitWidth) + pad)

    implicitHeight: 30

    ChangeMark {
        objectName: "changeMark"
        anchors.fill: parent
        remaining: teamItem.changeMark
        shown: teamItem.changesVisible
    }

    Rectangle {
        id: rankBox
        objectName: "rankBox"
        width: teamItem.rankWidth
        height: teamItem.h
        color: "white"

        Text {
            id: rankText
            objectName: "rankText"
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
        x: teamItem.rankWidth
        width: Math.max(0, teamItem.width - teamItem.rankWidth - teamItem.scoreWidth)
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
        x: teamItem.width - width
        width: teamItem.scoreWidth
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
