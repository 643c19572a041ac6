import QtQuick 2.5

// The results list. While the model presents its rows twice, it steps one row per `duration`
// milliseconds and jumps back to the top when the second copy reaches the top of the view.
// Documents of the kind on screen change rows in place: the step under way goes on untouched.
ListView {
    id: scrollingList

    property int listRowHeight: 30
    property alias duration: stepAnimation.duration
    property int listFontRatio: 90
    property bool positionVisible: true
    property bool trendVisible: true
    property bool shiftVisible: true
    // Whether rows that just changed are marked.
    property bool changesVisible: true
    property bool scroll: true
    property int rowIndex: 0
    property real _startY: 0
    property bool _resetPending: false

    // Emitted as each step begins, with the row at the top, so that the category bar follows the
    // rows even when a jump left the top row's index as it was.
    signal stepStarted(int index)

    // A few rows of delegates beyond the screen: a row comes into view already built (they are
    // made in the background, seconds ahead at any speed the keys allow), and a document has
    // few delegates to update: each one alive costs the frame in which a document lands.
    cacheBuffer: 4 * listRowHeight
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    currentIndex: -1

    // The row mostly at the top. Rows added or removed above it keep the rows on screen in place
    // and move the list's origin, so it is found by its place on screen, not by counting rows.
    function _topIndex() {
        var index = indexAt(width / 2, contentY + listRowHeight / 2)
        if (index < 0)
            index = Math.max(0, Math.round((contentY - originY) / listRowHeight))
        return index
    }

    function restartScrolling() {
        if (!scroll || listRowHeight <= 0)
            return
        var distinct = Math.floor(count / 2)
        if (distinct <= 0)
            return
        var index = _topIndex()
        if (index >= distinct) {
            // The second copy looks exactly like the first: the jump cannot be seen.
            index = index % distinct
            positionViewAtIndex(index, ListView.Beginning)
        }
        // The step begins exactly at a row boundary, even if something moved the content.
        var top = itemAt(width / 2, contentY + listRowHeight / 2)
        _startY = top ? top.y : originY + index * listRowHeight
        contentY = _startY
        rowIndex = index
        stepStarted(index)
        stepAnimation.start()
    }

    function resetScrolling() {
        stepAnimation.stop()
        positionViewAtBeginning()
        _startY = contentY
    }

    // Puts the given row at the top; a running step is stopped, and its stop handler starts the
    // next step from there.
    function _moveToRow(index) {
        positionViewAtIndex(index, ListView.Beginning)
        if (stepAnimation.running)
            stepAnimation.stop()
        else
            restartScrolling()
    }

    // Only a list of another kind resets the model: it starts from its top.
    function _restoreAfterReset() {
        if (!_resetPending)
            return
        _resetPending = false
        rowIndex = 0
        if (scroll)
            _moveToRow(0)
        else
            positionViewAtBeginning()
    }

    function _keepTopRow() {
        // The delegates have taken the new height by now; lay them out before placing the row.
        forceLayout()
        if (scroll)
            _moveToRow(rowIndex)
        else
            positionViewAtBeginning()
    }

    onScrollChanged: {
        if (scroll)
            restartScrolling()
        else
            resetScrolling()
    }

    // Steps of the new height must start on row boundaries again, once the rows have it.
    onListRowHeightChanged: Qt.callLater(_keepTopRow)

    Component.onCompleted: {
        if (scroll)
            restartScrolling()
    }

    // The view handles a reset after QML handlers of the model's signals have run, so the top is
    // put back once it has: when it announces its new count, or right after, if the count stayed.
    Connections {
        target: scrollingList.model
        ignoreUnknownSignals: true
        function onModelReset() {
            scrollingList._resetPending = true
            Qt.callLater(scrollingList._restoreAfterReset)
        }
    }

    onCountChanged: _restoreAfterReset()

    NumberAnimation {
        id: stepAnimation
        target: scrollingList
        property: "contentY"
        from: scrollingList._startY
        to: scrollingList._startY + scrollingList.listRowHeight
        easing.type: Easing.Linear
        duration: 700
        onStopped: scrollingList.restartScrolling()
    }

    delegate: Loader {
        id: rowLoader

        width: scrollingList.width
        // A row of an unknown kind loads nothing and takes no height.
        height: sourceComponent ? scrollingList.listRowHeight : 0
        sourceComponent: {
            switch (model.rowType) {
            case "rank": return rankComponent
            case "blank": return blankComponent
            case "position": return positionComponent
            case "cut": return cutComponent
            case "categ": return titleComponent
            case "title": return titleComponent
            case "advert": return advertComponent
            case "team": return teamComponent
            case "match": return matchComponent
            default: return null
            }
        }

        // Declared inside the delegate so that they see the row's roles.
        Component {
            id: rankComponent
            RankItem {
                changeMark: model.changeMark || 0
                changesVisible: scrollingList.changesVisible
                rank: model.rank
                name: model.name
                volley: model.volley
                score: model.score
                overallScore: model.overallScore
                shift: model.shift
                trend: model.trend
                position: model.position
                currentRound: model.currentRound
                fontRatio: scrollingList.listFontRatio
                visiblePosition: scrollingList.positionVisible
                visibleShift: scrollingList.shiftVisible
                visibleTrend: scrollingList.trendVisible
            }
        }
        Component {
            id: blankComponent
            Item {}
        }
        Component {
            id: positionComponent
            PositionItem {
                changeMark: model.changeMark || 0
                changesVisible: scrollingList.changesVisible
                name: model.name
                categ: model.categ
                position: model.position
                trispot: model.trispot
                fontRatio: scrollingList.listFontRatio
            }
        }
        Component {
            id: cutComponent
            CutItem {
                fontRatio: scrollingList.listFontRatio
            }
        }
        Component {
            id: titleComponent
            TitleItem {
                name: model.name
                fontRatio: scrollingList.listFontRatio
            }
        }
        Component {
            id: advertComponent
            AdvertItem {
                span: model.span
                location: model.location
            }
        }
        Component {
            id: teamComponent
            TeamItem {
                changeMark: model.changeMark || 0
                changesVisible: scrollingList.changesVisible
                rank: model.rank
                name: model.name
                score: model.score
                fontRatio: scrollingList.listFontRatio
            }
        }
        Component {
            id: matchComponent
            MatchItem {
                changeMark: model.changeMark || 0
                changesVisible: scrollingList.changesVisible
                rank: model.rank
                name: model.name
                score: model.score
                winner: model.winner
                matchVolley1: model.matchVolley1
                matchVolley2: model.matchVolley2
                matchVolley3: model.matchVolley3
                matchVolley4: model.matchVolley4
                matchVolley5: model.matchVolley5
                matchMarker1: model.matchMarker1
                matchMarker2: model.matchMarker2
                matchMarker3: model.matchMarker3
                matchMarker4: model.matchMarker4
                matchMarker5: model.matchMarker5
                fontRatio: scrollingList.listFontRatio
            }
        }
    }
}
