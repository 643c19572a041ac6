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
    // Milliseconds the row's mark of a recent change still has to run, and whether marks are drawn.
    property int changeMark: 0
    property bool changesVisible: true

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))
    readonly property var volleys: [matchVolley1, matchVolley2, matchVolley3, matchVolley4, matchVolley5]
    readonly property var markers: [matchMarker1, matchMarker2, matchMarker3, matchMarker4, matchMarker5]
    readonly property var columns: layoutColumns()

    implicitHeight: 30

    ChangeMark {
        objectName: "changeMark"
        anchors.fill: parent
        remaining: matchItem.changeMark
        shown: matchItem.changesVisible
    }

    // The rank and the score grow to hold their text. When the row is too narrow for every column
    // and the first characters of the name, the won/lost spot goes first (the name band's colour
    // tells the winner too), then the earliest volleys, so that the latest ones stay in view.
    function layoutColumns() {
        var pad = Math.ceil(0.4 * textSize)
        var c = {
            rank: Math.max(Math.round(1.4 * h), Math.ceil(rankText.implicitWidth) + pad),
            score: Math.max(Math.round(1.5 * h), Math.ceil(scoreText.implicitWidth) + pad),
            spot: h,
            showSpot: true,
            box: Math.max(2 * h, Math.ceil(volleyMetrics.advanceWidth) + pad),
            boxes: 5
        }
        function area() { return c.boxes > 0 ? c.boxes * c.box + (c.boxes - 1) * 5 : 0 }
        function needed() { return c.rank + 3 * textSize + area() + (c.showSpot ? c.spot : 0) + c.score }
        if (needed() > width)
            c.showSpot = false
        while (c.boxes > 0 && needed() > width)
            --c.boxes
        var present = 0
        while (present < 5 && volleys[present] > -1)
            ++present
        c.firstVolley = Math.max(0, present - c.boxes)
        c.area = area()
        c.spotX = width - c.score - (c.showSpot ? c.spot : 0)
        c.areaX = c.spotX - c.area
        c.nameWidth = Math.max(0, c.areaX - c.rank)
        return c
    }

    // Every box of a row has the width of the widest volley: two digits, or more if one has more.
    TextMetrics {
        id: volleyMetrics
        font.pixelSize: matchItem.textSize
        text: {
            var widest = "88"
            for (var i = 0; i < 5; ++i) {
                if (matchItem.volleys[i] > -1 && String(matchItem.volleys[i]).length > widest.length)
                    widest = String(matchItem.volleys[i])
            }
            return widest
        }
    }

    Text {
        id: rankText
        objectName: "rankText"
        width: matchItem.columns.rank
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
        x: matchItem.columns.rank
        width: matchItem.columns.nameWidth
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
        x: matchItem.columns.areaX
        width: matchItem.columns.area
        height: matchItem.h

        Row {
            id: volleyRow
            objectName: "volleyRow"
            spacing: 5

            Repeater {
                model: 5

                MatchVolley {
                    width: matchItem.columns.box
                    height: matchItem.h
                    visible: matchItem.volleys[index] > -1 && index >= matchItem.columns.firstVolley
                    text: matchItem.volleys[index] === undefined ? "" : matchItem.volleys[index]
                    marker: matchItem.markers[index] === true
                    fontPixelSize: matchItem.textSize
                }
            }
        }
    }

    Item {
        id: spotCell
        objectName: "spotCell"
        x: matchItem.columns.spotX
        width: matchItem.columns.spot
        height: matchItem.h
        visible: matchItem.columns.showSpot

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
        x: matchItem.width - width
        width: matchItem.columns.score
        height: matchItem.h
        text: matchItem.score === undefined ? "" : matchItem.score
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: matchItem.textSize
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
}
