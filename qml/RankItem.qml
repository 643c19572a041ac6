import QtQuick 2.5

// One archer of a ranking: rank, name, volley, round score, overall score and the option cells.
Item {
    id: rankItem

    property var rank
    property var name
    property var volley
    property var score
    property var overallScore
    property var shift
    property var trend
    property var position
    property var currentRound

    property int fontRatio: 90
    property alias visiblePosition: positionBox.visible
    property alias visibleTrend: trendCell.visible
    property alias visibleShift: shiftGroup.visible

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))
    readonly property color textColor: currentRound === false ? "yellow" : "white"
    readonly property int scoreWidth: Math.round(2.3 * h)

    implicitHeight: 30

    Rectangle {
        id: rankBox
        objectName: "rankBox"
        width: Math.round(1.4 * rankItem.h)
        height: rankItem.h
        color: rankItem.rank === "--" ? "black" : "white"

        Text {
            id: rankText
            objectName: "rankText"
            anchors.fill: parent
            text: rankItem.rank === undefined ? "" : rankItem.rank
            textFormat: Text.PlainText
            color: rankItem.rank === "--" ? "white" : "black"
            font.pixelSize: rankItem.textSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Text {
        id: nameText
        objectName: "nameText"
        anchors.left: rankBox.right
        anchors.right: volleyText.left
        height: rankItem.h
        text: " " + (rankItem.name === undefined ? "" : rankItem.name)
        textFormat: Text.PlainText
        color: rankItem.textColor
        font.pixelSize: rankItem.textSize
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Text {
        id: volleyText
        objectName: "volleyText"
        anchors.right: scoreText.left
        width: rankItem.scoreWidth
        height: rankItem.h
        text: rankItem.volley < 0 ? "(?)" : "(" + rankItem.volley + ")"
        textFormat: Text.PlainText
        color: rankItem.textColor
        font.pixelSize: rankItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Text {
        id: scoreText
        objectName: "scoreText"
        anchors.right: overallText.left
        width: rankItem.scoreWidth
        height: rankItem.h
        text: rankItem.score === undefined ? "" : rankItem.score
        textFormat: Text.PlainText
        color: rankItem.textColor
        font.pixelSize: rankItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // A hidden overall score keeps its place so that the columns stay aligned from row to row.
    Text {
        id: overallText
        objectName: "overallText"
        anchors.right: optionRow.left
        width: rankItem.scoreWidth
        height: rankItem.h
        visible: rankItem.overallScore > -1
        text: rankItem.overallScore === undefined ? "" : rankItem.overallScore
        textFormat: Text.PlainText
        color: rankItem.textColor
        font.pixelSize: rankItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // Hidden cells take no room: the score columns slide right to fill it.
    Row {
        id: optionRow
        anchors.right: parent.right
        height: rankItem.h
        spacing: 5

        Item {
            id: shiftGroup
            objectName: "shiftGroup"
            width: Math.round(2.8 * rankItem.h)
            height: rankItem.h

            Item {
                id: arrowCell
                objectName: "arrowCell"
                width: rankItem.h
                height: rankItem.h
                visible: rankItem.shift !== undefined && rankItem.shift !== 0

                Image {
                    anchors.centerIn: parent
                    id: arrowImage
                    objectName: "arrowImage"
                    width: Math.round(0.9 * rankItem.h)
                    height: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                    source: rankItem.shift > 0 ? "qrc:/images/arrowup.png" : "qrc:/images/arrowdown.png"
                }
            }

            Text {
                id: shiftText
                objectName: "shiftText"
                anchors.left: arrowCell.right
                anchors.right: parent.right
                height: rankItem.h
                visible: arrowCell.visible
                text: rankItem.shift === undefined ? "" : rankItem.shift
                textFormat: Text.PlainText
                color: rankItem.textColor
                font.pixelSize: rankItem.textSize
                verticalAlignment: Text.AlignVCenter
            }
        }

        Item {
            id: trendCell
            objectName: "trendCell"
            width: rankItem.h
            height: rankItem.h

            Image {
                id: trendImage
                objectName: "trendImage"
                anchors.centerIn: parent
                width: Math.round(0.9 * rankItem.h)
                height: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: {
                    switch (rankItem.trend) {
                    case -2: return "qrc:/images/smiley-2.png"
                    case -1: return "qrc:/images/smiley-1.png"
                    case 1: return "qrc:/images/smiley1.png"
                    case 2: return "qrc:/images/smiley2.png"
                    default: return ""
                    }
                }
            }
        }

        Rectangle {
            id: positionBox
            objectName: "positionBox"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.round(1.8 * rankItem.h)
            height: Math.round(0.9 * rankItem.h)
            color: "cyan"

            Text {
                id: positionText
                objectName: "positionText"
                anchors.fill: parent
                text: rankItem.position === undefined ? "" : rankItem.position
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: rankItem.textSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
