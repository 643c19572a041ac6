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

    // The variant changes every score and swaps the first two archers, as the next volley would.
    function rankingDocument(archers, variant) {
        var v = variant || 0
        var list = []
        for (var i = 0; i < archers; ++i) {
            var who = v > 0 && i < 2 ? 1 - i : i
            list.push({ rank: String(i + 1), archer: { name: "Archer " + who, score0: 100 - who + v } })
        }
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

    // The content's place counted from the list's origin: rows added or removed above the top
    // move the origin, not what is on screen.
    function place(list) {
        return list.contentY - list.originY
    }

    // A document of the same kind changes rows in place: the step under way goes on, and the
    // content never moves back.
    function test_sameKindKeepsMovingForward_data() {
        return [
            { tag: "new scores", document: rankingDocument(47, 1), distinct: 49 },
            { tag: "identical", document: rankingDocument(47), distinct: 49 },
            { tag: "longer", document: rankingDocument(60, 2), distinct: 62 },
        ]
    }

    function test_sameKindKeepsMovingForward(data) {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(positionDocument(3))
        testSetup.loadDocument(rankingDocument(47))
        var list = createTemporaryObject(modelListComponent, testCase.parent, { duration: 400 })
        verify(list.scroll)
        tryVerify(function() { return list.rowIndex >= 2 }, 10000)

        // These documents change rows on and below the screen only, so the delegates stay where
        // they are and the content position alone says where the eye sees the rows.
        var positions = []
        var record = function() { positions.push(list.contentY) }
        list.contentYChanged.connect(record)
        // Halfway through a step.
        tryVerify(function() { var f = place(list) % 30; return f > 8 && f < 22 }, 5000)
        var row = list.rowIndex
        var delegate = list.itemAtIndex(row + 4)
        verify(delegate !== null)
        testSetup.loadDocument(data.document)
        compare(list.count, 2 * data.distinct)
        // The row keeps its delegate, which shows the new document.
        compare(list.itemAtIndex(row + 4), delegate)
        compare(delegate.item.name, "Archer " + (row + 2))
        tryVerify(function() { return list.rowIndex >= row + 2 }, 5000)
        list.contentYChanged.disconnect(record)

        // A list whose length changes rounds its position to the nearest pixel, which may take it
        // back by less than half a pixel for one frame; anything more is a jump the eye sees.
        verify(positions.length > 10)
        for (var i = 1; i < positions.length; ++i)
            verify(positions[i] > positions[i - 1] - 0.5, "moved back from " + positions[i - 1] + " to " + positions[i])
    }

    // The rows at the top of each step from now on, whatever the pace of the machine.
    function recordSteps(list) {
        var steps = []
        list.stepStarted.connect(function(index) { steps.push(index) })
        return steps
    }

    function test_shorterListGoesOnWithinItsRows() {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(positionDocument(3))
        testSetup.loadDocument(rankingDocument(58))
        var list = createTemporaryObject(modelListComponent, testCase.parent)
        tryVerify(function() { return list.rowIndex >= 20 }, 10000)
        var steps = recordSteps(list)
        testSetup.loadDocument(rankingDocument(11))
        compare(list.count, 26)
        // The next steps run over the 13 rows left, one row at a time, each from a row boundary.
        tryVerify(function() { return steps.length >= 5 }, 5000)
        for (var i = 0; i < steps.length; ++i)
            verify(steps[i] < 13, "step " + i + " at row " + steps[i])
        for (i = 2; i < steps.length; ++i)
            compare(steps[i], (steps[i - 1] + 1) % 13, "step " + i)
        verify(place(list) >= list.rowIndex * 30 - 0.001)
        verify(place(list) <= list.rowIndex * 30 + 30)
    }

    // Another kind of list starts from its top.
    function test_otherKindStartsFromTheTop() {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(positionDocument(12))
        testSetup.loadDocument(rankingDocument(58))
        var list = createTemporaryObject(modelListComponent, testCase.parent)
        tryVerify(function() { return list.rowIndex >= 20 }, 10000)
        var steps = recordSteps(list)
        testSetup.loadDocument(positionDocument(40))
        compare(list.count, 2 * 41)
        tryVerify(function() { return steps.indexOf(0) >= 0 && steps.length >= steps.indexOf(0) + 3 }, 5000)
        // At most the step under way ends before the list goes back to its top.
        var top = steps.indexOf(0)
        verify(top <= 1, "steps " + steps)
        compare(steps[top + 1], 1)
        compare(steps[top + 2], 2)
    }

    // The row the list reports at the top is the one on screen there, also after the rows have
    // changed height under a running step: the category bar names what it reports.
    function test_reportedRowIsTheRowOnScreen() {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(rankingDocument(58))
        var list = createTemporaryObject(modelListComponent, testCase.parent, { duration: 60 })
        tryVerify(function() { return list.rowIndex >= 3 }, 10000)
        var mismatches = []
        var checked = 0
        var check = function() {
            var onScreen = list.indexAt(list.width / 2, list.contentY + list.listRowHeight / 2)
            var distinct = Math.floor(list.count / 2)
            ++checked
            if (onScreen % distinct !== list.rowIndex)
                mismatches.push(list.rowIndex + " reported, " + onScreen + " on screen")
        }
        list.rowIndexChanged.connect(check)
        for (var i = 0; i < 8; ++i) {
            listModel.incRowHeight()
            var row = list.rowIndex
            tryVerify(function() { return list.rowIndex !== row }, 5000)
        }
        for (i = 0; i < 8; ++i)
            listModel.decRowHeight()
        tryVerify(function() { return checked >= 20 }, 10000)
        list.rowIndexChanged.disconnect(check)
        compare(mismatches, [])
    }

    function test_tallerRowsKeepTheTopRow() {
        listModel.setScrollAreaHeight(300)
        testSetup.loadDocument(rankingDocument(58))
        var list = createTemporaryObject(modelListComponent, testCase.parent, { duration: 400 })
        tryVerify(function() { return list.rowIndex >= 3 }, 10000)
        var row = list.rowIndex
        listModel.incRowHeight()
        compare(list.listRowHeight, 31)
        // The step under way starts again from the same top row, at the new height.
        tryVerify(function() { return list._startY === list.originY + row * 31 }, 5000)
        compare(list.rowIndex, row)
        verify(place(list) >= row * 31 - 0.001 && place(list) <= row * 31 + 31)
        listModel.decRowHeight()
    }
}
