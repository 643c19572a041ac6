import QtQuick 2.5

// One opponent of a match: initial rank, name, up to five volley scores, a won/lost spot, score.
Item {
    id: matchItem

    property var rank
    property var name
    property var score
    property var winner
    property var matchVolley1
    property var matchVolley2
    property var matchVolley3
    property var matchVolley4
    property var matchVolley5
    property var matchMarker1
    property var matchMarker2
    property var matchMarker3
    property var matchMarker4
    property var matchMarker5
    property int fontRatio: 90

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))
    readonly property var volleys: [matchVolley1, matchVolley2, matchVolley3, matchVolley4, matchVolley5]
    readonly property var markers: [matchMarker1, matchMarker2, matchMarker3, matchMarker4, matchMarker5]

    implicitHeight: 30

    Text {
        id: rankText
        objectName: "rankText"
        width: Math.round(1.4 * matchItem.h)
        height: matchItem.h
        text: matchItem.rank === undefined ? "" : matchItem.rank
        textFormat: Text.PlainText
        color: "yellow"
        font.pixelSize: matchItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        id: nameBand
        objectName: "nameBand"
        anchors.left: rankText.right
        anchors.right: volleyArea.left
        height: matchItem.h
        color: matchItem.winner === true ? "white" : "black"

        Text {
            id: nameText
            objectName: "nameText"
            anchors.fill: parent
            text: " " + (matchItem.name === undefined ? "" : matchItem.name)
            textFormat: Text.PlainText
            color: matchItem.winner === true ? "black" : "white"
            font.pixelSize: matchItem.textSize
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    // Room for five boxes of 2 h and four gaps; absent volleys leave the right part empty.
    Item {
        id: volleyArea
        objectName: "volleyArea"
        anchors.right: spotCell.left
        width: 10 * matchItem.h + 20
        height: matchItem.h

        Row {
            id: volleyRow
            objectName: "volleyRow"
            spacing: 5

            Repeater {
                model: 5

                MatchVolley {
                    height: matchItem.h
                    visible: matchItem.volleys[index] > -1
                    text: matchItem.volleys[index] === undefined ? "" : matchItem.volleys[index]
                    marker: matchItem.markers[index] === true
                    fontPixelSize: matchItem.textSize
                }
            }
        }
    }

    Item {
        id: spotCell
        anchors.right: scoreText.left
        width: matchItem.h
        height: matchItem.h

        Image {
            id: spotImage
            objectName: "spotImage"
            anchors.centerIn: parent
            width: Math.round(0.8 * matchItem.h)
            height: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            source: matchItem.winner === true ? "qrc:/images/greenspot.png" : "qrc:/images/redspot.png"
        }
    }

    Text {
        id: scoreText
        objectName: "scoreText"
        anchors.right: parent.right
        width: Math.round(1.5 * matchItem.h)
        height: matchItem.h
        text: matchItem.score === undefined ? "" : matchItem.score
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: matchItem.textSize
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
}
