import QtQuick 2.5

// The results list. While the model presents its rows twice, it steps one row per `duration`
// milliseconds and jumps back to the top when the second copy reaches the top of the view.
ListView {
    id: scrollingList

    property int listRowHeight: 30
    property alias duration: stepAnimation.duration
    property int listFontRatio: 90
    property bool positionVisible: true
    property bool trendVisible: true
    property bool shiftVisible: true
    property bool scroll: true
    property int rowIndex: 0
    property int _startY: 0
    // Top row when the model began its last reset, to find the same place in the new rows.
    property int _rowBeforeReset: 0
    property bool _resetPending: false

    cacheBuffer: 10000
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    currentIndex: -1

    function restartScrolling() {
        if (!scroll)
            return
        var startY = Math.floor(contentY)
        if (startY >= Math.floor(count / 2) * listRowHeight)
            startY = 0
        _startY = startY
        // The step begins exactly at a row boundary, even if something moved the content.
        contentY = startY
        rowIndex = Math.floor(startY / listRowHeight)
        stepAnimation.start()
    }

    function resetScrolling() {
        stepAnimation.stop()
        _startY = 0
        contentY = 0
    }

    // Puts the given row at the top; a running step is stopped, and its stop handler starts the
    // next step from there.
    function _moveToRow(index) {
        contentY = index * listRowHeight
        if (stepAnimation.running)
            stepAnimation.stop()
        else
            restartScrolling()
    }

    function _restoreAfterReset() {
        var keep = typeof model.keepsPosition === "function" ? model.keepsPosition() : true
        if (!scroll) {
            contentY = 0
            if (!keep)
                rowIndex = 0
            return
        }
        var distinct = Math.floor(count / 2)
        var index = keep && distinct > 0 ? _rowBeforeReset % distinct : 0
        if (!keep)
            rowIndex = 0
        _moveToRow(index)
    }

    onScrollChanged: {
        if (scroll)
            restartScrolling()
        else
            resetScrolling()
    }

    // Steps of the new height must start on row boundaries again.
    onListRowHeightChanged: {
        if (scroll)
            _moveToRow(rowIndex)
    }

    Component.onCompleted: {
        if (scroll)
            restartScrolling()
    }

    // A list view forgets its content position on every model reset; each document would
    // otherwise send the list back to its top. QML handlers of the model's signals run before the
    // view's own reset handling, so the place is put back when the view announces its new count,
    // which it does last, on every reset.
    Connections {
        target: scrollingList.model
        ignoreUnknownSignals: true
        function onModelAboutToBeReset() {
            scrollingList._rowBeforeReset = scrollingList.rowIndex
        }
        function onModelReset() {
            scrollingList._resetPending = true
        }
    }

    onCountChanged: {
        if (_resetPending) {
            _resetPending = false
            _restoreAfterReset()
        }
    }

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
                rank: model.rank
                name: model.name
                score: model.score
                fontRatio: scrollingList.listFontRatio
            }
        }
        Component {
            id: matchComponent
            MatchItem {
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
