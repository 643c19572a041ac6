import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// The keyboard of the application view, its overlays and the subtitle bar that follows the list.
TestCase {
    id: testCase
    name: "AppView"
    when: windowShown
    width: 800
    height: 600

    property var appView: null

    Component { id: appViewComponent; AppView {} }

    SignalSpy { id: quitSpy; target: controller; signalName: "needToQuit" }
    SignalSpy { id: fullScreenSpy; signalName: "fullScreenRequested" }

    function part(name) {
        var child = findChild(appView, name)
        verify(child !== null, "no element " + name)
        return child
    }

    function init() {
        appView = createTemporaryObject(appViewComponent, testCase.parent)
        verify(appView !== null)
        appView.forceActiveFocus()
        tryCompare(appView, "activeFocus", true)
        quitSpy.clear()
        fullScreenSpy.target = appView
        fullScreenSpy.clear()
    }

    function test_escapeTwiceQuits() {
        keyClick(Qt.Key_Escape)
        compare(part("escCheck").visible, true)
        compare(quitSpy.count, 0)
        keyClick(Qt.Key_Escape)
        compare(quitSpy.count, 1)
    }

    function test_escapeThenAnotherKeyHidesTheBanner() {
        keyClick(Qt.Key_Escape)
        var banner = part("escCheck")
        compare(banner.visible, true)
        compare(banner.y + banner.height, 300)
        keyClick(Qt.Key_A)
        compare(banner.visible, false)
        // The key did nothing else: no panel, no quit.
        compare(part("configPanel").visible, false)
        compare(quitSpy.count, 0)
        keyClick(Qt.Key_Escape)
        compare(banner.visible, true)
        compare(quitSpy.count, 0)
    }

    // AltGr and Super cannot be sent here: the test library's key table has no entry for them.
    function test_modifierAloneDoesNothing_data() {
        return [
            { tag: "Shift", key: Qt.Key_Shift },
            { tag: "Control", key: Qt.Key_Control },
            { tag: "Alt", key: Qt.Key_Alt },
            { tag: "Meta", key: Qt.Key_Meta },
        ]
    }

    function test_modifierAloneDoesNothing(data) {
        keyClick(data.key)
        compare(part("configPanel").visible, false)
        keyClick(Qt.Key_Escape)
        keyClick(data.key)
        compare(part("escCheck").visible, true)
        compare(quitSpy.count, 0)
    }

    function test_boundKeys_data() {
        return [
            { tag: "Up", key: Qt.Key_Up, object: "listModel", property: "rowHeight", change: -1 },
            { tag: "Down", key: Qt.Key_Down, object: "listModel", property: "rowHeight", change: 1 },
            { tag: "Page Up", key: Qt.Key_PageUp, object: "listModel", property: "rowHeight", change: -5 },
            { tag: "Page Down", key: Qt.Key_PageDown, object: "listModel", property: "rowHeight", change: 5 },
            { tag: "Left", key: Qt.Key_Left, object: "controller", property: "fontRatio", change: -5 },
            { tag: "Right", key: Qt.Key_Right, object: "controller", property: "fontRatio", change: 5 },
            { tag: "Plus", key: Qt.Key_Plus, object: "controller", property: "speed", change: -10 },
            { tag: "Minus", key: Qt.Key_Minus, object: "controller", property: "speed", change: 10 },
            { tag: "keypad Plus", key: Qt.Key_Plus, modifiers: Qt.KeypadModifier, object: "controller", property: "speed", change: -10 },
            { tag: "keypad Minus", key: Qt.Key_Minus, modifiers: Qt.KeypadModifier, object: "controller", property: "speed", change: 10 },
        ]
    }

    function test_boundKeys(data) {
        // Away from every bound, so that each key has room to act.
        controller.incFontRatio()
        controller.decFontRatio()
        var rowHeight = listModel.rowHeight
        listModel.incRowHeight()
        var target = data.object === "listModel" ? listModel : controller
        var before = target[data.property]
        keyClick(data.key, data.modifiers === undefined ? Qt.NoModifier : data.modifiers)
        compare(target[data.property], before + data.change)
        compare(part("configPanel").visible, false)
        if (data.property === "speed") {
            var toaster = part("toaster")
            compare(toaster.visible, true)
            compare(findChild(toaster, "toasterText").text, "Vitesse: " + Math.round(100000 / target.speed))
        }
        while (listModel.rowHeight > rowHeight)
            listModel.decRowHeight()
        while (listModel.rowHeight < rowHeight)
            listModel.incRowHeight()
    }

    // A key held down repeats every few hundredths of a second: a repeat may step a size, but
    // never toggles the panel, shows or confirms the quit banner, or switches the screen mode.
    function test_heldKey_data() {
        return [
            { tag: "Escape", key: Qt.Key_Escape, banner: true, panel: false },
            { tag: "Escape in the panel", key: Qt.Key_Escape, openPanel: true, banner: false, panel: false },
            { tag: "A", key: Qt.Key_A, banner: false, panel: true },
            { tag: "Space", key: Qt.Key_Space, banner: false, panel: true },
            { tag: "A in the panel", key: Qt.Key_A, openPanel: true, banner: false, panel: false },
            { tag: "P", key: Qt.Key_P, banner: false, panel: false, fullScreen: 1 },
            { tag: "Down", key: Qt.Key_Down, banner: false, panel: false, rowHeight: 4 },
            { tag: "Page Down", key: Qt.Key_PageDown, banner: false, panel: false, rowHeight: 20 },
            { tag: "Plus", key: Qt.Key_Plus, banner: false, panel: false, speed: -40 },
        ]
    }

    function test_heldKey(data) {
        // Away from the bounds, so that each step has room to act.
        for (var i = 0; i < 10; ++i)
            controller.incSpeed()
        var rowHeight = listModel.rowHeight
        var speed = controller.speed
        var panel = part("configPanel")
        if (data.openPanel) {
            keyClick(Qt.Key_A)
            verify(panel.visible && panel.activeFocus)
        }
        keyPress(data.key)
        for (i = 0; i < 3; ++i)
            testSetup.sendKey(appView, data.key, true)
        keyRelease(data.key)
        compare(quitSpy.count, 0)
        compare(part("escCheck").visible, data.banner)
        compare(panel.visible, data.panel)
        compare(fullScreenSpy.count, data.fullScreen === undefined ? 0 : data.fullScreen)
        compare(listModel.rowHeight, rowHeight + (data.rowHeight === undefined ? 0 : data.rowHeight))
        compare(controller.speed, speed + (data.speed === undefined ? 0 : data.speed))
        // A new press after the release acts again.
        if (data.banner) {
            keyClick(data.key)
            compare(quitSpy.count, 1)
        }
        while (listModel.rowHeight > rowHeight)
            listModel.decRowHeight()
    }

    function test_pToggleFullScreen() {
        keyClick(Qt.Key_P)
        compare(fullScreenSpy.count, 1)
        compare(part("configPanel").visible, false)
    }

    function test_otherKeyTogglesThePanel() {
        var panel = part("configPanel")
        compare(panel.visible, false)
        compare(panel.width, 800)
        compare(panel.height, 300)
        keyClick(Qt.Key_A)
        compare(panel.visible, true)
        compare(panel.y, 300)
        verify(panel.activeFocus)
        // The panel does not use the key; it reaches the view, which closes the panel.
        keyClick(Qt.Key_Z)
        compare(panel.visible, false)
        verify(!panel.activeFocus)
        verify(appView.activeFocus)
    }

    function test_clickTogglesThePanel() {
        var panel = part("configPanel")
        mouseClick(appView, 400, 100)
        compare(panel.visible, true)
        verify(panel.activeFocus)
        mouseClick(appView, 400, 100)
        compare(panel.visible, false)
        verify(appView.activeFocus)
    }

    function test_toastFades() {
        var toaster = part("toaster")
        toaster.toast("Vitesse: 143")
        compare(toaster.visible, true)
        compare(toaster.opacity, 1)
        compare(toaster.y + toaster.height, 300)
        tryVerify(function() { return toaster.opacity < 1 }, 2000)
        // A new toast during the fade shows at full strength again.
        toaster.toast("Vitesse: 145")
        compare(toaster.opacity, 1)
        compare(findChild(toaster, "toasterText").text, "Vitesse: 145")
        tryCompare(toaster, "visible", false, 2000)
        compare(toaster.opacity, 1)
    }

    function test_messageBoxWraps() {
        var box = part("messageBox")
        compare(box.text, controller.message)
        box.text = ""
        compare(box.visible, false)
        box.text = "Connecté au réseau, en attente du serveur de résultats sur les adresses 192.168.1.20 et 10.0.0.2"
        compare(box.visible, true)
        compare(box.width, 320)
        compare(box.x, 240)
        compare(box.y, 300)
        verify(box.height > 2 * 20 + 20)
    }

    // With results from a server on screen, a lost connection shows a badge instead of the
    // waiting box and ring, when the operator wants it so.
    function test_offlineBadge_data() {
        return [
            { tag: "kept", keep: true, badge: true },
            { tag: "not kept", keep: false, badge: false },
        ]
    }

    function test_offlineBadge(data) {
        var badge = part("offlineBadge")
        var box = part("messageBox")
        var hourglass = part("hourglass")
        compare(badge.visible, false)
        controller.setKeepResultsOffline(data.keep)
        controller.connected()
        controller.documentShown()
        compare(box.visible, false)
        compare(hourglass.visible, false)
        controller.disconnected("")
        verify(controller.busy && controller.message !== "")
        compare(badge.visible, data.badge)
        compare(box.visible, !data.badge)
        compare(hourglass.visible, !data.badge)
        compare(hourglass.running, !data.badge)
        if (data.badge) {
            compare(findChild(badge, "offlineText").text.indexOf("Hors ligne depuis "), 0)
            compare(findChild(badge, "offlineText").text, controller.offlineText)
            // In the top right corner, clear of the title, readable with small rows.
            compare(badge.x + badge.width, appView.width)
            compare(badge.y, 0)
            var title = findChild(part("header"), "titleLabel")
            verify(badge.x >= title.x + title.width, "the badge covers the title")
            verify(badge.height >= listModel.rowHeight)
            verify(findChild(badge, "offlineText").font.pixelSize >= 16)
        }
        controller.setKeepResultsOffline(false)
        compare(badge.visible, false)
        compare(box.visible, true)
        compare(hourglass.visible, true)
    }

    function test_changesMarkedWhileTheSettingAsks() {
        var list = part("scrollingList")
        controller.setSignalChanges(false)
        compare(list.changesVisible, false)
        controller.setSignalChanges(true)
        compare(list.changesVisible, true)
    }

    function test_busyIndicatorFollowsTheController() {
        var hourglass = part("hourglass")
        compare(hourglass.visible, controller.busy)
        compare(hourglass.running, controller.busy)
        compare(hourglass.y + hourglass.height, 300 - 25)
    }

    function test_subtitleFollowsTheCategories() {
        while (controller.speed > 100)
            controller.decSpeed()
        compare(controller.speed, 100)
        var subtitle = part("subtitleHeader")
        var history = []
        subtitle.visibleChanged.connect(function() { history.push(subtitle.visible + ":" + subtitle.text) })

        function category(name, archers) {
            var list = []
            for (var i = 0; i < archers; ++i)
                list.push({ rank: String(i + 1), archer: { name: name + " " + i } })
            return { categName: name, runningCateg: true, archerList: list }
        }
        testSetup.loadDocument({ dataType: "position", archerList: [] })
        testSetup.loadDocument({ dataType: "ranking", volleyIndex: 0,
                                 ranking: [category("Dames", 12), category("Hommes", 12)] })
        verify(listModel.scroll)
        // The blank row before a category hides the bar; the category row names it.
        tryVerify(function() { return history.join(",").indexOf("true:Hommes,false:,true:Dames") >= 0 },
                  15000, history.join(","))
        compare(subtitle.y, listModel.rowHeight)
        compare(subtitle.height, listModel.rowHeight)
        // The bar hides the rows passing under it: nothing of them may show through.
        compare(subtitle.opacity, 1)
        compare(subtitle.color.a, 1)
    }

    // The header covers the list's top row: every kind of list keeps it blank, so that the first
    // archer, category or target is the first row people see.
    function test_firstRowSeenBelowTheHeader_data() {
        return [
            { tag: "positions", document: { dataType: "position", archerList: [{ name: "PREMIER" }, { name: "SECOND" }] },
              seen: "PREMIER" },
            { tag: "ranking", document: { dataType: "ranking", ranking: [{ categName: "Dames", runningCateg: true,
                  archerList: [{ rank: "1", archer: { name: "PREMIÈRE" } }] }] }, seen: "Dames" },
            { tag: "matches", document: { dataType: "matches", targetList: [{ target: 3, categ: "CL" }] },
              seen: "Cible 3 - CL" },
        ]
    }

    function test_firstRowSeenBelowTheHeader(data) {
        testSetup.loadDocument(data.document)
        var list = part("scrollingList")
        verify(!listModel.scroll)
        var header = part("header")
        tryVerify(function() {
            var row = list.itemAt(list.width / 2, list.contentY + header.height + 1)
            return row !== null && row.item !== null && row.item.name === data.seen
        }, 5000)
    }

    // The category bar names the rows under it or nothing: another kind of list empties it.
    function test_categoryBarAcrossKinds() {
        while (controller.speed > 100)
            controller.decSpeed()
        var subtitle = part("subtitleHeader")
        function category(name, archers) {
            var list = []
            for (var i = 0; i < archers; ++i)
                list.push({ rank: String(i + 1), archer: { name: name + " " + i } })
            return { categName: name, runningCateg: true, archerList: list }
        }
        var ranking = { dataType: "ranking", volleyIndex: 0, ranking: [category("Dames", 12), category("Hommes", 12)] }
        var positions = []
        for (var i = 0; i < 40; ++i)
            positions.push({ name: "Archer " + i, position: (i + 1) + "A" })
        var targets = []
        for (i = 0; i < 12; ++i)
            targets.push({ target: i + 1, categ: "CL", archerList: [{ name: "A" }, { name: "B" }] })

        testSetup.loadDocument({ dataType: "position", archerList: [] })
        testSetup.loadDocument(ranking)
        verify(listModel.scroll)
        tryCompare(subtitle, "text", "Hommes", 15000)
        testSetup.loadDocument({ dataType: "position", archerList: positions })
        verify(listModel.scroll)
        compare(subtitle.text, "")
        compare(subtitle.visible, false)
        tryVerify(function() { return part("scrollingList").rowIndex >= 3 }, 5000)
        compare(subtitle.text, "")
        testSetup.loadDocument({ dataType: "matches", targetList: targets })
        compare(subtitle.text, "")
        // Back to the ranking: the first category is named from the first step on.
        testSetup.loadDocument(ranking)
        tryCompare(subtitle, "text", "Dames", 2000)
    }
}
