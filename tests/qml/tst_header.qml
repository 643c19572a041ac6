import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// The header's title and marquee, and the marquee's fit test.
TestCase {
    id: testCase
    name: "Header"
    when: windowShown
    width: 800
    height: 600

    Component { id: marqueeComponent; Marquee { height: 40; fontRatio: 60; speed: 150 } }
    Component { id: headerComponent; Header { height: 30; fontRatio: 90 } }
    Component { id: rulerComponent; Text { textFormat: Text.PlainText } }

    function shownText(marquee) {
        for (var i = 0; i < marquee.children.length; ++i) {
            if (marquee.children[i].visible)
                return marquee.children[i]
        }
        return null
    }

    // A marquee exactly as wide as the message: one character more does not fit.
    function test_fitTest_data() {
        return [
            { tag: "fits", extra: "", slides: false },
            { tag: "one character more", extra: "s", slides: true },
        ]
    }

    function test_fitTest(data) {
        var message = "Résultats en direct"
        var ruler = createTemporaryObject(rulerComponent, testCase, { text: message })
        ruler.font.pixelSize = 24
        var marquee = createTemporaryObject(marqueeComponent, testCase.parent,
                                            { width: Math.ceil(ruler.implicitWidth) })
        compare(marquee.textSize, 24)
        marquee.marqueeText = message + data.extra
        var text = shownText(marquee)
        verify(text !== null)
        compare(marquee.sliding, data.slides)
        if (data.slides) {
            var expected = message + data.extra + " --- " + message + data.extra + " --- "
            compare(marquee.processedText, expected)
            compare(text.text, expected)
            tryVerify(function() { return text.x < -5 })
            verify(text.x >= -text.contentWidth / 2)
            // Shortening the message brings it back to rest at the left.
            marquee.marqueeText = message
            compare(marquee.sliding, false)
            compare(text.x, 0)
        } else {
            compare(marquee.processedText, message)
            compare(text.text, message)
            compare(text.x, 0)
        }
    }

    function test_emptyMessageStandsStill() {
        var marquee = createTemporaryObject(marqueeComponent, testCase.parent, { width: 10 })
        compare(marquee.sliding, true)
        marquee.marqueeText = ""
        compare(marquee.sliding, false)
        compare(marquee.processedText, "")
    }

    function test_narrowerMarqueeStartsSliding() {
        var marquee = createTemporaryObject(marqueeComponent, testCase.parent,
                                            { width: 600, marqueeText: "Résultats" })
        compare(marquee.sliding, false)
        marquee.width = 20
        compare(marquee.sliding, true)
        marquee.fontRatio = 1
        compare(marquee.sliding, false)
    }

    // Lets time pass as a sliding text sees it: `count` moves of its position.
    function waitForMoves(text, count) {
        var moves = 0
        var count_ = function() { ++moves }
        text.xChanged.connect(count_)
        tryVerify(function() { return moves >= count })
        text.xChanged.disconnect(count_)
    }

    // A hidden marquee stands still, so that a still list lets the renderer rest; shown again, it
    // slides on from where it stopped.
    function test_hiddenMarqueePauses() {
        var message = "Résultats en direct sur internet"
        var hidden = createTemporaryObject(marqueeComponent, testCase.parent,
                                           { width: 60, marqueeText: message, visible: false })
        var shown = createTemporaryObject(marqueeComponent, testCase.parent, { width: 60, marqueeText: message })
        var hiddenText = findChild(hidden, "shownText")
        var shownText = findChild(shown, "shownText")
        compare(shown.sliding, true)
        compare(hidden.sliding, false)
        compare(hidden.processedText, message + " --- " + message + " --- ")
        var x = hiddenText.x
        waitForMoves(shownText, 10)
        compare(hiddenText.x, x)
        hidden.visible = true
        compare(hidden.sliding, true)
        tryVerify(function() { return hiddenText.x < x - 5 })
        hidden.visible = false
        compare(hidden.sliding, false)
        x = hiddenText.x
        waitForMoves(shownText, 10)
        compare(hiddenText.x, x)
        // A new message while hidden is fitted, but waits to slide.
        hidden.marqueeText = message + " !"
        compare(hidden.sliding, false)
        compare(hidden.processedText, message + " ! --- " + message + " ! --- ")
    }

    // A long title gives way to the marquee: it is cut with an ellipsis and the marquee keeps a
    // third of the header; without a marquee the title may use the whole width.
    function test_longTitle_data() {
        return [
            { tag: "with marquee", marquee: "Résultats en direct", visible: true },
            { tag: "marquee switched off", marquee: "Résultats en direct", visible: false },
            { tag: "empty marquee", marquee: "", visible: true },
        ]
    }

    function test_longTitle(data) {
        var header = createTemporaryObject(headerComponent, testCase.parent, {
            titleText: "Championnat régional de tir à l'arc en salle 18 m - Tours - Départ 2 - Volée 8",
            marqueeText: data.marquee, marqueeVisible: data.visible })
        var title = findChild(header, "titleLabel")
        var marquee = findChild(header, "marquee")
        verify(title.implicitWidth > header.width)
        compare(title.elide, Text.ElideRight)
        verify(title.truncated)
        compare(title.x, 10)
        compare(marquee.x + marquee.width, header.width)
        compare(marquee.x, title.x + title.width + 50)
        if (data.visible && data.marquee !== "")
            verify(marquee.width >= header.width / 3, marquee.width)
        else
            verify(title.x + title.width >= header.width - 60, title.width)
        // A short title keeps its own width.
        header.titleText = "Volée 8"
        verify(!title.truncated)
        compare(title.width, title.implicitWidth)
    }

    function test_headerLayout() {
        var header = createTemporaryObject(headerComponent, testCase.parent,
                                           { titleText: "Volée 3", marqueeText: "" })
        compare(String(header.color), "#ffffff")
        compare(header.width, testCase.parent.width)
        var title = findChild(header, "titleLabel")
        var marquee = findChild(header, "marquee")
        compare(title.x, 10)
        compare(title.font.pixelSize, Math.round(30 * 90 * 0.8 / 100))
        compare(marquee.x, title.x + title.width + 50)
        compare(marquee.x + marquee.width, header.width)
        compare(marquee.fontRatio, Math.round(90 * 0.65))
        compare(marquee.speed, 150)
        header.marqueeVisible = false
        compare(marquee.visible, false)
    }
}
