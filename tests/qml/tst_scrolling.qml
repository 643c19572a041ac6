import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// The endless step loop of the list, and its place in the rows across model resets.
TestCase {
    id: testCase
    name: "Scrolling"
    when: windowShown
    width: 800
    height: 600

    Component { id: rowsComponent; ListModel {} }

    Component {
        id: listComponent
        ScrollingList {
            property var steps: []
            width: 800
            height: 300
            duration: 10
            scroll: false
            onRowIndexChanged: steps.push({ row: rowIndex, y: contentY, startY: _startY })
        }
    }

    Component {
        id: modelListComponent
        ScrollingList {
            width: 800
            height: 300
            model: listModel
            scroll: listModel.scroll
            listRowHeight: listModel.rowHeight
            duration: 20
        }
    }

    function rankingDocument(archers) {
        var list = []
        for (var i = 0; i < archers; ++i)
            list.push({ rank: String(i + 1), archer: { name: "Archer " + i, score0: 100 - i } })
        return { dataType: "ranking", volleyIndex: 2,
                 ranking: [{ categName: "Cat", runningCateg: true, archerList: list }] }
    }

    function positionDocument(entries) {
        var list = []
        for (var i = 0; i < entries; ++i)
            list.push({ name: "Archer " + i, position: (i + 1) + "A" })
        return { dataType: "position", archerList: list }
    }

    function test_stepsWrapAtTheMiddle() {
        // 20 distinct rows of 30 pixels, presented twice as the model does while scrolling.
        var rows = createTemporaryObject(rowsComponent, testCase)
        for (var i = 0; i < 40; ++i)
            rows.append({ rowType: "blank" })
        var list = createTemporaryObject(listComponent, testCase.parent, { model: rows })
        list.scroll = true
        tryVerify(function() { return list.steps.length >= 22 }, 10000)
        list.scroll = false
        compare(list.contentY, 0)

        for (i = 0; i < 21; ++i) {
            // Every step starts on a row boundary: no half rows, no skipped row.
            compare(list.steps[i].row, (i + 1) % 20, "step " + i)
            compare(list.steps[i].y, list.steps[i].row * 30, "step " + i)
            compare(list.steps[i].startY, list.steps[i].y, "step " + i)
        }
        // The step that ended at 600, the top of the second copy, is followed by one from 0.
        compare(list.steps[18].row, 19)
        compare(list.steps[19].row, 0)
        compare(list.steps[19].y, 0)
    }

    function test_stillListStaysAtTheTop() {
        var rows = createTemporaryObject(rowsComponent, testCase)
        for (var i = 0; i < 40; ++i)
            rows.append({ rowType: "blank" })
        var list = createTemporaryObject(listComponent, testCase.parent, { model: rows })
        list.contentY = 90
        list.restartScrolling()
        compare(list.contentY, 90)
        compare(list.rowIndex, 0)
        list.scroll = true
        tryVerify(function() { return list.rowIndex >= 5 })
        var row = list.rowIndex
        list.scroll = false
        compare(list.contentY, 0)
        compare(list._startY, 0)
        // The loop has ended: nothing moves any more.
        tryVerify(function() { return list.contentY === 0 && list.rowIndex === row }, 200)
        rows.append({ rowType: "blank" })
        compare(list.contentY, 0)
    }

    // A document of the same kind keeps the row at the top; another kind starts from the top.
    function test_documentKeepsThePlace_data() {
        return [
            { tag: "same kind", document: rankingDocument(58), distinct: 60, kept: true },
            { tag: "same kind, shorter", document: rankingDocument(11), distinct: 13, kept: true },
            { tag: "other kind", document: positionDocument(40), distinct: 40, kept: false },
        ]
    }

    function test_documentKeepsThePlace(data) {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(positionDocument(12))
        testSetup.loadDocument(rankingDocument(58))
        var list = createTemporaryObject(modelListComponent, testCase.parent)
        verify(list.scroll)
        tryVerify(function() { return list.rowIndex >= 20 }, 10000)

        var row = list.rowIndex
        testSetup.loadDocument(data.document)
        verify(list.scroll)
        compare(list.count, 2 * data.distinct)
        var expected = data.kept ? row % data.distinct : 0
        compare(list.rowIndex, expected)
        compare(list.contentY, expected * 30)
        // The steps go on from there.
        tryVerify(function() { return list.rowIndex === (expected + 2) % data.distinct }, 5000)
        verify(list.contentY >= list.rowIndex * 30)
        verify(list.contentY <= list.rowIndex * 30 + 30)
    }

    function test_tallerRowsKeepTheTopRow() {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(rankingDocument(58))
        var list = createTemporaryObject(modelListComponent, testCase.parent)
        tryVerify(function() { return list.rowIndex >= 3 }, 10000)
        var row = list.rowIndex
        listModel.incRowHeight()
        compare(list.listRowHeight, 31)
        compare(list.rowIndex, row)
        compare(list.contentY, row * 31)
        listModel.decRowHeight()
    }
}
