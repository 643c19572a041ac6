import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// Names, titles, the marquee and every other outside text are shown as typed: markup in them is
// never interpreted, so a name can neither restyle the screen nor make it fetch a picture.
TestCase {
    id: testCase
    name: "PlainText"
    when: windowShown
    width: 800
    height: 600

    Component { id: appViewComponent; AppView {} }

    readonly property string markup: "<b>GRAS</b><img src=\"http://127.0.0.1:9/x.png\">"

    function texts(item, found) {
        if (item.hasOwnProperty("textFormat") && item.hasOwnProperty("text"))
            found.push(item)
        var children = item.children
        for (var i = 0; i < children.length; ++i)
            texts(children[i], found)
        return found
    }

    function test_everyTextIsPlain() {
        controller.setMarquee(markup)
        testSetup.loadDocument({ dataType: "ranking", volleyIndex: 0, ranking: [{
            categName: markup, runningCateg: true,
            archerList: [{ rank: "<i>1</i>", archer: { name: markup, position: markup } }] }] })
        var appView = createTemporaryObject(appViewComponent, testCase.parent)
        appView.toggleConfigPanel()
        var list = findChild(appView, "scrollingList")
        tryVerify(function() { return list.contentItem.children.length > 2 })

        var all = texts(appView, [])
        verify(all.length > 20)
        var shownAsTyped = 0
        for (var i = 0; i < all.length; ++i) {
            compare(all[i].textFormat, Text.PlainText, "a text with rich format: " + all[i].text)
            if (String(all[i].text).indexOf("<b>GRAS</b>") >= 0)
                ++shownAsTyped
        }
        // The marquee (twice: shown and measured), the category and the name at least.
        verify(shownAsTyped >= 4, "markup shown as typed " + shownAsTyped + " times")
        controller.setMarquee("")
    }
}
