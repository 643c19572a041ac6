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
    // Milliseconds the row's mark of a recent change still has to run, and whether marks are drawn.
    property int changeMark: 0
    property bool changesVisible: true
    // The operator's column switches; a switched-on cell may still give way in a narrow window.
    property bool visiblePosition: true
    property bool visibleTrend: true
    property bool visibleShift: true

    readonly property int h: height
    readonly property int textSize: Math.max(1, Math.round(h * fontRatio / 100))
    readonly property color textColor: currentRound === false ? "yellow" : "white"
    readonly property var columns: layoutColumns()

    implicitHeight: 30

    ChangeMark {
        objectName: "changeMark"
        anchors.fill: parent
        remaining: rankItem.changeMark
        shown: rankItem.changesVisible
    }

    // Widths and places of the columns, from the right edge leftwards. Each box is at least as
    // wide as its text; when the row is too narrow for every column and the first characters of
    // the name, the smileys, the progression, the volley, the position, the round score and at
    // last the overall score give way, in that order. The choices are made on three-digit
    // figures, so that every ordinary row of a list makes the same choices and the columns stay
    // aligned.
    function layoutColumns() {
        var pad = Math.ceil(0.4 * textSize)
        function fit(least, textWidth) { return Math.max(least, Math.ceil(textWidth) + pad) }
        function planned(own, typical) { return Math.max(own, typical) }
        var column = Math.round(2.3 * h)
        var c = {
            rank: fit(Math.round(1.4 * h), rankText.implicitWidth),
            volley: fit(column, volleyText.implicitWidth),
            score: fit(column, scoreText.implicitWidth),
            overall: fit(column, overallText.implicitWidth),
            shift: fit(Math.round(2.8 * h), h + shiftText.implicitWidth),
            trend: h,
            position: fit(Math.round(1.8 * h), positionText.implicitWidth),
            showVolley: true, showScore: true, showOverall: true,
            showShift: visibleShift, showTrend: visibleTrend, showPosition: visiblePosition
        }
        var plan = {
            rank: fit(Math.round(1.4 * h), planned(rankText.implicitWidth, typicalRank.advanceWidth)),
            volley: fit(column, planned(volleyText.implicitWidth, typicalVolley.advanceWidth)),
            score: fit(column, planned(scoreText.implicitWidth, typicalScore.advanceWidth)),
            overall: fit(column, planned(overallText.implicitWidth, typicalScore.advanceWidth)),
            shift: c.shift, trend: c.trend,
            position: fit(Math.round(1.8 * h), planned(positionText.implicitWidth, typicalPosition.advanceWidth))
        }
        var nameLeast = 3 * textSize
        function needed() {
            var cells = 0, room = 0
            if (c.showShift) { room += plan.shift; ++cells }
            if (c.showTrend) { room += plan.trend; ++cells }
            if (c.showPosition) { room += plan.position; ++cells }
            room += Math.max(0, cells - 1) * 5
            return plan.rank + nameLeast + room + (c.showVolley ? plan.volley : 0)
                    + (c.showScore ? plan.score : 0) + (c.showOverall ? plan.overall : 0)
        }
        var givingWay = ["showTrend", "showShift", "showVolley", "showPosition", "showScore", "showOverall"]
        for (var i = 0; i < givingWay.length && needed() > width; ++i)
            c[givingWay[i]] = false

        var right = width
        var cellsPlaced = 0
        function place(show, w) {
            if (!show)
                return right
            if (cellsPlaced++ > 0)
                right -= 5
            right -= w
            return right
        }
        c.positionX = place(c.showPosition, c.position)
        c.trendX = place(c.showTrend, c.trend)
        c.shiftX = place(c.showShift, c.shift)
        // A hidden overall score keeps its place so that the columns stay aligned from row to row.
        c.overallX = c.showOverall ? (right -= c.overall) : right
        c.scoreX = c.showScore ? (right -= c.score) : right
        c.volleyX = c.showVolley ? (right -= c.volley) : right
        c.nameWidth = Math.max(0, right - c.rank)
        return c
    }

    // Typical widest figures of a list: a three-digit rank or score, a two-digit volley, a position.
    TextMetrics { id: typicalRank; font.pixelSize: rankItem.textSize; text: "888" }
    TextMetrics { id: typicalVolley; font.pixelSize: rankItem.textSize; text: "(88)" }
    TextMetrics { id: typicalScore; font.pixelSize: rankItem.textSize; text: "888" }
    TextMetrics { id: typicalPosition; font.pixelSize: rankItem.textSize; text: "88D" }

    Rectangle {
        id: rankBox
        objectName: "rankBox"
        width: rankItem.columns.rank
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
        x: rankItem.columns.rank
        width: rankItem.columns.nameWidth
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
        x: rankItem.columns.volleyX
        width: rankItem.columns.volley
        height: rankItem.h
        visible: rankItem.columns.showVolley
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
        x: rankItem.columns.scoreX
        width: rankItem.columns.score
        height: rankItem.h
        visible: rankItem.columns.showScore
        text: rankItem.score === undefined ? "" : rankItem.score
        textFormat: Text.PlainText
        color: rankItem.textColor
        font.pixelSize: rankItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Text {
        id: overallText
        objectName: "overallText"
        x: rankItem.columns.overallX
        width: rankItem.columns.overall
        height: rankItem.h
        visible: rankItem.columns.showOverall && rankItem.overallScore > -1
        text: rankItem.overallScore === undefined ? "" : rankItem.overallScore
        textFormat: Text.PlainText
        color: rankItem.textColor
        font.pixelSize: rankItem.textSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The option cells, 5 pixels apart at the right edge; hidden cells take no room, and the score
    // columns slide right to fill it.
    Item {
        id: shiftGroup
        objectName: "shiftGroup"
        x: rankItem.columns.shiftX
        width: rankItem.columns.shift
        height: rankItem.h
        visible: rankItem.columns.showShift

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
        x: rankItem.columns.trendX
        width: rankItem.columns.trend
        height: rankItem.h
        visible: rankItem.columns.showTrend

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
        x: rankItem.columns.positionX
        y: Math.round((rankItem.h - height) / 2)
        width: rankItem.columns.position
        height: Math.round(0.9 * rankItem.h)
        visible: rankItem.columns.showPosition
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
