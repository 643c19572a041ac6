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
