import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// Rows whose result changed since the last document of the same kind show a mark.
TestCase {
    id: testCase
    name: "Changes"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: listComponent
        ScrollingList {
            width: 800
            height: 600
            model: listModel
            scroll: false
        }
    }

    Component {
        id: markComponent
        ChangeMark {
            width: 200
            height: 30
        }
    }

    // [rank, name, score] archers of one category, then [rank, name, score] teams.
    function ranking(archers, teams) {
        var list = archers.map(function(a) { return { rank: a[0], archer: { name: a[1], score0: a[2] } } })
        var clubs = teams.map(function(t) { return { rank: t[0], name: t[1], score: t[2] } })
        return { dataType: "ranking", volleyIndex: 3,
                 ranking: [{ categName: "H", runningCateg: true, archerList: list }], team: { Clubs: clubs } }
    }

    function positions(entries) {
        return { dataType: "position",
                 archerList: entries.map(function(e) { return { name: e[0], categ: "CL", position: e[1] } }) }
    }

    // One target per pair of [name, score] opponents.
    function matches(targets) {
        return { dataType: "matches", title: "1/8", targetList: targets.map(function(t, i) {
            return { target: i + 1, categ: "CL", winner: -1, archerList: [
                { name: t[0][0], score: t[0][1], volleyList: [28] }, { name: t[1][0], score: t[1][1], volleyList: [27] }] }
        }) }
    }

    function delegateOf(list, name) {
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            if (row && row.item && row.item.name === name)
                return row.item
        }
        return null
    }

    function test_changedRowsMarked_data() {
        var teams = [[1, "Arcs", 300], [2, "Flèches", 290]]
        return [
            { tag: "ranking", kind: "RankItem", marked: "Carl", unmarked: "Anna",
              before: ranking([["1", "Anna", 50], ["2", "Carl", 40]], teams),
              after: ranking([["1", "Anna", 50], ["2", "Carl", 45]], teams) },
            { tag: "team", kind: "TeamItem", marked: "Flèches", unmarked: "Arcs",
              before: ranking([["1", "Anna", 50]], teams),
              after: ranking([["1", "Anna", 50]], [[1, "Arcs", 300], [2, "Flèches", 295]]) },
            { tag: "position", kind: "PositionItem", marked: "Ben", unmarked: "Anna",
              before: positions([["Anna", "1A"], ["Ben", "2A"]]),
              after: positions([["Anna", "1A"], ["Ben", "3B"]]) },
            { tag: "match", kind: "MatchItem", marked: "Dana", unmarked: "Anna",
              before: matches([[["Anna", 2], ["Ben", 0]], [["Carl", 0], ["Dana", 2]]]),
              after: matches([[["Anna", 2], ["Ben", 0]], [["Carl", 0], ["Dana", 4]]]) },
        ]
    }

    function test_changedRowsMarked(data) {
        testSetup.loadDocument(data.before)
        var list = createTemporaryObject(listComponent, testCase.parent)
        tryVerify(function() { return delegateOf(list, data.marked) !== null })
        var marked = delegateOf(list, data.marked)
        var markedMark = findChild(marked, "changeMark")
        verify(markedMark !== null)
        verify(String(marked).indexOf(data.kind + "_QMLTYPE") === 0, String(marked))
        compare(markedMark.visible, false)

        testSetup.loadDocument(data.after)
        // The view keeps its delegates: the same one shows the change and its mark.
        compare(delegateOf(list, data.marked), marked)
        tryVerify(function() { return markedMark.visible && markedMark.opacity > 0 })
        compare(findChild(delegateOf(list, data.unmarked), "changeMark").visible, false)
        // Drawn behind the row: the mark never covers its texts and boxes.
        verify(markedMark.z < 0)

        list.changesVisible = false
        compare(markedMark.visible, false)
        list.changesVisible = true
        verify(markedMark.visible)
    }

    // A delegate made while a mark runs joins it where it is instead of starting it again.
    function test_markJoinsItsFade_data() {
        return [
            { tag: "held", remaining: 2500, strength: 1 },
            { tag: "halfway through the fade", remaining: 1000, strength: 0.5 },
            { tag: "none", remaining: 0, strength: 0 },
        ]
    }

    function test_markJoinsItsFade(data) {
        var mark = createTemporaryObject(markComponent, testCase.parent, { remaining: data.remaining, fade: 2000 })
        compare(mark.startStrength, data.strength)
        compare(mark.visible, data.remaining > 0)
        verify(mark.opacity <= data.strength)
        if (data.remaining > 0)
            tryCompare(mark, "visible", false, data.remaining + 5000)
    }
}
