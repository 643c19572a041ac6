import QtQuick 2.5

// The carousel of the five pages, stacked one page height apart; only the content position
// decides which page is seen. Up and Down that no control of a page uses move to the page
// above or below.
Flickable {
    id: flickableRoot

    signal selectedIndex(int index)

    readonly property int pageCount: 5
    property bool animated: true

    // Show the page and give it the focus; the page brings back the control it last had.
    function setSelectedIndex(index) {
        var pages = [helpPanel, settingPanel, marqueePanel, advertPanel, displayPanel]
        if (index < 0 || index >= pages.length) {
            console.warn("No configuration page", index)
            return
        }
        contentY = index * height
        pages[index].focus = true
    }

    // The page at once, as the panel first appears.
    function showAtOnce(index) {
        animated = false
        setSelectedIndex(index)
        animated = true
    }

    function moveTo(index) {
        setSelectedIndex(index)
        selectedIndex(index)
    }

    width: 650
    height: 300
    clip: true
    // Pages change only through the keys and the tabs, so a drag never leaves the view between
    // two pages.
    interactive: false
    contentWidth: width
    contentHeight: pageCount * height

    Behavior on contentY {
        enabled: flickableRoot.animated
        NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
    }

    // Keeps presses on the pages' background inside the panel instead of toggling it.
    MouseArea {
        width: flickableRoot.contentWidth
        height: flickableRoot.contentHeight
    }

    Column {
        HelpPanel {
            id: helpPanel
            objectName: "helpPanel"
            width: flickableRoot.width
            focus: true
            Keys.onDownPressed: flickableRoot.moveTo(1)
        }
        SettingPanel {
            id: settingPanel
            objectName: "settingPanel"
            width: flickableRoot.width
            Keys.onUpPressed: flickableRoot.moveTo(0)
            Keys.onDownPressed: flickableRoot.moveTo(2)
        }
        MarqueePanel {
            id: marqueePanel
            objectName: "marqueePanel"
            width: flickableRoot.width
            Keys.onUpPressed: flickableRoot.moveTo(1)
            Keys.onDownPressed: flickableRoot.moveTo(3)
        }
        AdvertPanel {
            id: advertPanel
            objectName: "advertPanel"
            width: flickableRoot.width
            Keys.onUpPressed: flickableRoot.moveTo(2)
            Keys.onDownPressed: flickableRoot.moveTo(4)
        }
        DisplayPanel {
            id: displayPanel
            objectName: "displayPanel"
            width: flickableRoot.width
            Keys.onUpPressed: flickableRoot.moveTo(3)
        }
    }
}
