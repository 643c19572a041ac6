import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// What each row kind shows, with which colours, and which delegate the list picks for a row.
TestCase {
    id: testCase
    name: "Delegates"
    when: windowShown
    width: 800
    height: 600

    Component { id: rankComponent; RankItem { width: 800; height: 30 } }
    Component { id: matchComponent; MatchItem { width: 800; height: 30 } }
    Component { id: advertComponent; AdvertItem { width: 800; height: 30 } }
    Component { id: positionComponent; PositionItem { width: 800; height: 30 } }
    Component { id: teamComponent; TeamItem { width: 800; height: 30 } }
    Component { id: titleComponent; TitleItem { width: 800; height: 30 } }
    Component { id: cutComponent; CutItem { width: 800; height: 30 } }
    Component { id: listComponent; ScrollingList { width: 800; height: 600; scroll: false } }
    Component { id: rowsComponent; ListModel {} }

    // A test case is itself hidden; its window's content item is not.
    function create(component, properties) {
        var item = createTemporaryObject(component, testCase.parent, properties)
        verify(item !== null)
        return item
    }

    function part(item, name) {
        var child = findChild(item, name)
        verify(child !== null, "no element " + name)
        return child
    }

    function colour(c) { return String(c) }

    function rankRow(changes) {
        var row = { rank: "4", name: "DUPONT Mathieu", volley: 28, score: 236, overallScore: 384,
                    shift: 1, trend: 2, position: "3B", currentRound: true }
        for (var key in changes)
            row[key] = changes[key]
        return row
    }

    function test_rankColours_data() {
        return [
            { tag: "ranked", row: { rank: "4" }, box: "#ffffff", boxText: "#000000", texts: "#ffffff" },
            { tag: "without rank", row: { rank: "--" }, box: "#000000", boxText: "#ffffff", texts: "#ffffff" },
            { tag: "not in this run", row: { currentRound: false }, box: "#ffffff", boxText: "#000000", texts: "#ffff00" },
        ]
    }

    function test_rankColours(data) {
        var item = create(rankComponent, rankRow(data.row))
        compare(colour(part(item, "rankBox").color), data.box)
        compare(colour(part(item, "rankText").color), data.boxText)
        var names = ["nameText", "volleyText", "scoreText", "overallText", "shiftText"]
        for (var i = 0; i < names.length; ++i)
            compare(colour(part(item, names[i]).color), data.texts, names[i])
        compare(colour(part(item, "positionBox").color), "#00ffff")
        compare(colour(part(item, "positionText").color), "#000000")
        compare(part(item, "nameText").font.pixelSize, 27)
    }

    function test_rankCells_data() {
        return [
            { tag: "unknown volley", row: { volley: -1 }, volley: "(?)", overall: true, arrow: "arrowup", trend: "smiley2" },
            { tag: "volley 3", row: { volley: 3 }, volley: "(3)", overall: true, arrow: "arrowup", trend: "smiley2" },
            { tag: "no overall score", row: { overallScore: -1 }, volley: "(28)", overall: false, arrow: "arrowup", trend: "smiley2" },
            { tag: "places lost", row: { shift: -2, trend: -2 }, volley: "(28)", overall: true, arrow: "arrowdown", trend: "smiley-2" },
            { tag: "no progression", row: { shift: 0, trend: -1 }, volley: "(28)", overall: true, arrow: "", trend: "smiley-1" },
            { tag: "trend 1", row: { trend: 1 }, volley: "(28)", overall: true, arrow: "arrowup", trend: "smiley1" },
            { tag: "trend 0", row: { trend: 0 }, volley: "(28)", overall: true, arrow: "arrowup", trend: "" },
            { tag: "trend out of range", row: { trend: 3 }, volley: "(28)", overall: true, arrow: "arrowup", trend: "" },
        ]
    }

    function test_rankCells(data) {
        var item = create(rankComponent, rankRow(data.row))
        compare(part(item, "volleyText").text, data.volley)
        compare(part(item, "overallText").visible, data.overall)
        // The group keeps its room when there is no progression; only its content goes.
        verify(part(item, "shiftGroup").visible)
        compare(part(item, "arrowCell").visible, data.arrow !== "")
        compare(part(item, "shiftText").visible, data.arrow !== "")
        if (data.arrow !== "") {
            compare(String(part(item, "arrowImage").source), "qrc:/images/" + data.arrow + ".png")
            compare(part(item, "shiftText").text, String(item.shift))
        }
        compare(String(part(item, "trendImage").source), data.trend === "" ? "" : "qrc:/images/" + data.trend + ".png")
    }

    function test_rankColumnSwitches_data() {
        return [
            { tag: "progression", switch: "visibleShift", cell: "shiftGroup" },
            { tag: "trend", switch: "visibleTrend", cell: "trendCell" },
            { tag: "position", switch: "visiblePosition", cell: "positionBox" },
        ]
    }

    function test_rankColumnSwitches(data) {
        var item = create(rankComponent, rankRow({}))
        var cellWidth = part(item, data.cell).width
        var scoreX = part(item, "scoreText").x
        var overallX = part(item, "overallText").x
        var volleyX = part(item, "volleyText").x
        item[data.switch] = false
        compare(part(item, data.cell).visible, false)
        // The row of option cells is laid out again at the next polish.
        tryCompare(part(item, "scoreText"), "x", scoreX + cellWidth + 5)
        compare(part(item, "overallText").x, overallX + cellWidth + 5)
        compare(part(item, "volleyText").x, volleyX + cellWidth + 5)
        compare(part(item, "nameText").x + part(item, "nameText").width, part(item, "volleyText").x)
    }

    function test_rankGeometry() {
        var item = create(rankComponent, rankRow({}))
        compare(part(item, "rankBox").width, 42)
        compare(part(item, "volleyText").width, 69)
        compare(part(item, "shiftGroup").width, 84)
        compare(part(item, "positionBox").width, 54)
        compare(part(item, "positionBox").height, 27)
        // The option cells end at the right edge.
        var box = part(item, "positionBox")
        compare(box.mapToItem(item, 0, 0).x + box.width, 800)
    }

    // The widest contents a competition gives, on the smallest and largest rows and texts, in the
    // usual windows: every box holds its whole text, no two columns overlap, nothing leaves the
    // row, and the name keeps its first characters.
    function test_rowsFit_data() {
        var name = "DE LA FONTAINE-ROUSSEAU Marie-Christine"
        var kinds = [
            { kind: "rank", component: rankComponent,
              row: { rank: "103", name: name, volley: 30, score: 288, overallScore: 1176, shift: -12,
                     trend: 2, position: "13A", currentRound: true },
              parts: ["rankBox", "nameText", "volleyText", "scoreText", "overallText", "shiftGroup",
                      "trendCell", "positionBox"],
              texts: { rankBox: "rankText", volleyText: "volleyText", scoreText: "scoreText",
                       overallText: "overallText", positionBox: "positionText" },
              least: { rankBox: 1.4, volleyText: 2.3, scoreText: 2.3, overallText: 2.3, positionBox: 1.8 } },
            { kind: "position", component: positionComponent,
              row: { name: name, categ: "Arc classique Hommes Senior 1", position: "13A", trispot: true },
              parts: ["nameText", "categText", "positionBox", "targetImage"],
              texts: { positionBox: "positionText" },
              least: { positionBox: 1.8 } },
            { kind: "match", component: matchComponent,
              row: { rank: 103, name: name, score: 150, winner: true,
                     matchVolley1: 30, matchVolley2: 29, matchVolley3: 30, matchVolley4: 28, matchVolley5: 30,
                     matchMarker1: true, matchMarker2: false, matchMarker3: true, matchMarker4: false, matchMarker5: true },
              parts: ["rankText", "nameBand", "volleyBoxes", "spotCell", "scoreText"],
              texts: { rankText: "rankText", scoreText: "scoreText" },
              least: { rankText: 1.4, scoreText: 1.5 } },
            { kind: "team", component: teamComponent,
              row: { rank: 103, name: name, score: 1744 },
              parts: ["rankBox", "nameText", "scoreText"],
              texts: { rankBox: "rankText", scoreText: "scoreText" },
              least: { rankBox: 1.4, scoreText: 2.3 } },
        ]
        var sizes = [[15, 30], [15, 100], [30, 90], [52, 90], [60, 90], [150, 30], [150, 100]]
        var widths = [800, 1280]
        var table = []
        for (var k = 0; k < kinds.length; ++k) {
            for (var w = 0; w < widths.length; ++w) {
                for (var i = 0; i < sizes.length; ++i) {
                    var data = { tag: kinds[k].kind + " " + widths[w] + " h" + sizes[i][0] + " r" + sizes[i][1],
                                 width: widths[w], h: sizes[i][0], ratio: sizes[i][1] }
                    for (var key in kinds[k])
                        data[key] = kinds[k][key]
                    table.push(data)
                }
            }
        }
        return table
    }

    function test_rowsFit(data) {
        var properties = { fontRatio: data.ratio }
        for (var key in data.row)
            properties[key] = data.row[key]
        properties.width = data.width
        properties.height = data.h
        var item = create(data.component, properties)
        var size = Math.round(data.h * data.ratio / 100)

        var spans = []
        for (var i = 0; i < data.parts.length; ++i) {
            var parts = []
            if (data.parts[i] === "volleyBoxes") {
                var row = part(item, "volleyRow")
                for (var b = 0; b < row.children.length; ++b) {
                    if (String(row.children[b]).indexOf("MatchVolley") === 0 && row.children[b].visible)
                        parts.push(row.children[b])
                }
            } else {
                parts.push(part(item, data.parts[i]))
            }
            for (var p = 0; p < parts.length; ++p) {
                var shown = parts[p]
                if (!shown.visible || shown.width <= 0)
                    continue
                var left = shown.mapToItem(item, 0, 0).x
                spans.push({ name: data.parts[i], left: left, right: left + shown.width })
                verify(left >= -0.5 && left + shown.width <= data.width + 0.5,
                       data.parts[i] + " leaves the row: " + left + " + " + shown.width)
                var textName = data.texts[data.parts[i]]
                var text = textName ? (textName === data.parts[i] ? shown : part(shown, textName)) : null
                if (data.parts[i] === "volleyBoxes")
                    text = findChild(shown, "volleyText")
                if (text)
                    verify(text.implicitWidth <= shown.width,
                           data.parts[i] + " is " + shown.width + " wide for a text of " + text.implicitWidth)
                if (data.least[data.parts[i]])
                    verify(shown.width >= Math.round(data.least[data.parts[i]] * data.h),
                           data.parts[i] + " is narrower than its usual width: " + shown.width)
            }
        }
        spans.sort(function(a, b) { return a.left - b.left })
        for (i = 1; i < spans.length; ++i)
            verify(spans[i - 1].right <= spans[i].left + 0.5,
                   spans[i - 1].name + " (to " + spans[i - 1].right + ") overlaps " + spans[i].name + " (from " + spans[i].left + ")")

        // The name gives way, but keeps room for a few characters, or for a third of the row when
        // the text is so large that a row holds only a handful of them. Team and match rows have
        // nothing more to give than their rank and score: the name has all that they leave.
        var nameWidth = part(item, data.kind === "match" ? "nameBand" : "nameText").width
        var left = data.width
        if (data.kind === "team" || data.kind === "match")
            left -= part(item, data.kind === "team" ? "rankBox" : "rankText").width + part(item, "scoreText").width
        verify(nameWidth >= Math.min(3 * size, 0.3 * data.width, left), "name " + nameWidth + " wide")
        // The category tells men from women: at the usual sizes it is never cut.
        if (data.kind === "position" && data.h === 30)
            verify(!part(item, "categText").truncated, "category cut at " + part(item, "categText").width)
    }

    function test_matchRow_data() {
        return [
            { tag: "winner", winner: true, band: "#ffffff", nameColour: "#000000", spot: "greenspot" },
            { tag: "loser", winner: false, band: "#000000", nameColour: "#ffffff", spot: "redspot" },
        ]
    }

    function test_matchRow(data) {
        var item = create(matchComponent, {
            rank: 3, name: "MARTIN Claire", score: 6, winner: data.winner,
            matchVolley1: 27, matchVolley2: 29, matchVolley3: 26, matchVolley4: -1, matchVolley5: -1,
            matchMarker1: true, matchMarker2: false, matchMarker3: -1, matchMarker4: -1, matchMarker5: -1
        })
        compare(colour(part(item, "rankText").color), "#ffff00")
        compare(colour(part(item, "nameBand").color), data.band)
        compare(colour(part(item, "nameText").color), data.nameColour)
        compare(String(part(item, "spotImage").source), "qrc:/images/" + data.spot + ".png")
        compare(part(item, "spotImage").width, 24)
        compare(part(item, "scoreText").horizontalAlignment, Text.AlignRight)

        var area = part(item, "volleyArea")
        compare(area.width, 320)
        compare(area.x + area.width, 800 - 45 - 30)
        // Three boxes packed to the left of the area, 5 pixels apart; the last two take no room.
        var row = part(item, "volleyRow")
        compare(row.x, 0)
        compare(row.width, 3 * 60 + 2 * 5)
        var boxes = []
        for (var i = 0; i < row.children.length; ++i) {
            if (String(row.children[i]).indexOf("MatchVolley") === 0 && row.children[i].visible)
                boxes.push(row.children[i])
        }
        compare(boxes.length, 3)
        compare(boxes[1].x, 65)
        compare(boxes[0].text, "27")
        compare(colour(boxes[0].color), "#ffffff")
        compare(colour(boxes[1].color), "#000000")
        compare(colour(boxes[2].color), "#000000")
        compare(boxes[0].radius, 20)
        compare(boxes[0].fontPixelSize, 27)
    }

    function test_advertRow_data() {
        return [
            { tag: "placeholder", location: "", source: "qrc:/images/adbanner.png" },
            { tag: "operator's file", location: "qrc:/images/trispot.png", source: "qrc:/images/trispot.png" },
        ]
    }

    function test_advertRow(data) {
        var item = create(advertComponent, { span: 5, location: data.location })
        var picture = part(item, "picture")
        compare(String(picture.source), data.source)
        tryCompare(picture, "status", Image.Ready)
        compare(picture.height, 150)
        fuzzyCompare(picture.y + picture.height / 2, 15, 0.5)
        fuzzyCompare(picture.x + picture.width / 2, 400, 0.5)
        verify(!item.clip)
    }

    // A picture smaller than its block is enlarged to the block's height, its proportions kept;
    // one wider than the row is narrowed to the row. Either way it is decoded no larger than drawn.
    function test_advertPictureFillsItsBlock_data() {
        return [
            { tag: "small square, 9 rows", location: "qrc:/images/arrowup.png", span: 9, width: 800, paintedWidth: 270, paintedHeight: 270 },
            { tag: "small square, 5 rows", location: "qrc:/images/greenspot.png", span: 5, width: 800, paintedWidth: 150, paintedHeight: 150 },
            { tag: "wide placeholder, narrow row", location: "", span: 31, width: 400, paintedWidth: 400, paintedHeight: 229 },
        ]
    }

    function test_advertPictureFillsItsBlock(data) {
        var item = create(advertComponent, { span: data.span, location: data.location, width: data.width })
        var picture = part(item, "picture")
        tryCompare(picture, "status", Image.Ready)
        compare(picture.asynchronous, true)
        fuzzyCompare(picture.width, data.paintedWidth, 1)
        fuzzyCompare(picture.height, data.paintedHeight, 1)
        verify(picture.implicitWidth <= data.paintedWidth + 1 && picture.implicitHeight <= data.paintedHeight + 1,
               "decoded at " + picture.implicitWidth + " x " + picture.implicitHeight)
        fuzzyCompare(picture.mapToItem(item, picture.width / 2, picture.height / 2).y, 15, 0.5)
    }

    function test_advertRowWithMissingFile() {
        var missing = "file:///nonexistent/advert.png"
        ignoreWarning("Cannot load the advert picture " + missing)
        var item = create(advertComponent, { span: 5, location: missing })
        tryCompare(part(item, "picture"), "status", Image.Error)
        verify(item.visible)
        compare(colour(item.color), "#808080")
    }

    function test_otherRows() {
        var title = create(titleComponent, { name: "Arc classique Dames" })
        compare(colour(title.color), "#ffffff")
        compare(part(title, "nameText").x, 42)
        compare(part(title, "nameText").width, 800 - 42)

        var cut = create(cutComponent, {})
        compare(colour(cut.color), "#ffff00")
        compare(part(cut, "cutText").text, "Limite qualification phases finales")

        var team = create(teamComponent, { rank: 2, name: "Club", score: -1 })
        compare(part(team, "scoreText").visible, false)
        compare(part(team, "nameText").text, " Club")
        team.score = 540
        compare(part(team, "scoreText").visible, true)

        var position = create(positionComponent, { name: "A", categ: "B", position: "12C", trispot: true })
        compare(String(part(position, "targetImage").source), "qrc:/images/trispot.png")
        compare(part(position, "categText").x, 533)
        // The name ends a little before the category, so that the two never touch.
        var nameEnd = part(position, "nameText").x + part(position, "nameText").width
        verify(nameEnd < 533 && nameEnd >= 533 - 15, nameEnd)
        compare(part(position, "positionBox").radius, 9)
        position.trispot = false
        compare(String(part(position, "targetImage").source), "qrc:/images/singlespot.png")
    }

    function test_delegateChoice() {
        var kinds = [
            { rowType: "rank", item: "RankItem" },
            { rowType: "blank", item: "QQuickItem" },
            { rowType: "position", item: "PositionItem" },
            { rowType: "cut", item: "CutItem" },
            { rowType: "categ", item: "TitleItem" },
            { rowType: "title", item: "TitleItem" },
            { rowType: "advert", item: "AdvertItem" },
            { rowType: "team", item: "TeamItem" },
            { rowType: "match", item: "MatchItem" },
            { rowType: "bogus", item: "" },
            { rowType: "rank", item: "RankItem" },
        ]
        var rows = create(rowsComponent, {})
        for (var i = 0; i < kinds.length; ++i)
            rows.append({ rowType: kinds[i].rowType, name: "n" + i, rank: "1", span: 1, location: "" })
        var list = create(listComponent, { model: rows, listRowHeight: 25 })
        var y = 0
        for (i = 0; i < kinds.length; ++i) {
            var loader = list.itemAtIndex(i)
            verify(loader !== null, kinds[i].rowType)
            compare(loader.y, y, kinds[i].rowType)
            compare(loader.width, 800)
            if (kinds[i].item === "") {
                compare(loader.item, null)
                compare(loader.height, 0)
            } else {
                verify(String(loader.item).indexOf(kinds[i].item) === 0, String(loader.item))
                compare(loader.item.height, 25)
                compare(loader.item.width, 800)
                y += 25
            }
        }
        // The list's settings reach the delegates already shown.
        var rank = list.itemAtIndex(0).item
        compare(rank.fontRatio, 90)
        list.listFontRatio = 50
        compare(rank.fontRatio, 50)
        list.positionVisible = false
        compare(rank.visiblePosition, false)
        list.shiftVisible = false
        compare(rank.visibleShift, false)
        list.trendVisible = false
        compare(rank.visibleTrend, false)
        compare(list.itemAtIndex(4).item.name, "n4")
        compare(list.cacheBuffer, 4 * list.listRowHeight)
    }
}
