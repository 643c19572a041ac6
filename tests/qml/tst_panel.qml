import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// The configuration panel driven from the keyboard and the mouse, with the real model and
// controller. Every test gets a fresh panel, opened the way the application view opens it.
Item {
    id: root

    width: 800
    height: 600

    // Reached by the advert page as the window's file dialog is in the real window.
    QtObject {
        id: fileDialog

        property int openCount: 0

        function open() {
            openCount++
        }
    }

    // Stands in for the application view: every key the panel lets through ends here.
    FocusScope {
        id: appViewStandIn

        property int keyCount: 0
        property int lastKey: 0

        anchors.fill: parent
        focus: true
        Keys.onPressed: {
            keyCount++
            lastKey = event.key
            event.accepted = true
        }
    }

    Component {
        id: panelComponent

        ConfigPanel {
            x: 0
            y: 300
            visible: false
        }
    }

    TestCase {
        id: testCase

        property var panel: null

        name: "ConfigPanel"
        when: windowShown

        function item(name) {
            var found = findChild(panel, name)
            verify(found !== null, "no item named " + name)
            return found
        }

        function open() {
            panel.visible = true
            panel.focus = true
        }

        // The panel's carousel stands still on `page` and its tab is marked.
        function comparePage(page) {
            tryCompare(item("flickablePanel"), "contentY", page * 300)
            compare(item("tabSelector").currentIndex, page)
        }

        function focusOn(name) {
            tryCompare(item(name), "activeFocus", true, 5000, name + " has no focus")
        }

        function init() {
            fileDialog.openCount = 0
            appViewStandIn.keyCount = 0
            appViewStandIn.forceActiveFocus()
            // Every test starts where a first start does; the page is remembered across panels.
            controller.setPanelPage(0)
            panel = createTemporaryObject(panelComponent, appViewStandIn)
            verify(panel !== null)
            open()
        }

        function showPage(page) {
            mouseClick(item("tab" + page))
            comparePage(page)
        }

        function test_firstOpeningShowsHelp() {
            comparePage(0)
            focusOn("helpPanel")
            keyClick(Qt.Key_Down)
            comparePage(1)
            focusOn("speedMinus")
            compare(appViewStandIn.keyCount, 0)
        }

        function test_settingArrows_data() {
            return [
                { tag: "speedMinus up", control: "speedMinus", key: Qt.Key_Up, expected: "helpPanel" },
                { tag: "speedMinus down", control: "speedMinus", key: Qt.Key_Down, expected: "heightMinus" },
                { tag: "speedMinus left", control: "speedMinus", key: Qt.Key_Left, expected: "speedMinus" },
                { tag: "speedMinus right", control: "speedMinus", key: Qt.Key_Right, expected: "speedPlus" },
                { tag: "speedPlus up", control: "speedPlus", key: Qt.Key_Up, expected: "helpPanel" },
                { tag: "speedPlus down", control: "speedPlus", key: Qt.Key_Down, expected: "heightPlus" },
                { tag: "speedPlus left", control: "speedPlus", key: Qt.Key_Left, expected: "speedMinus" },
                { tag: "speedPlus right", control: "speedPlus", key: Qt.Key_Right, expected: "speedPlus" },
                { tag: "heightMinus up", control: "heightMinus", key: Qt.Key_Up, expected: "speedMinus" },
                { tag: "heightMinus down", control: "heightMinus", key: Qt.Key_Down, expected: "fontMinus" },
                { tag: "heightMinus left", control: "heightMinus", key: Qt.Key_Left, expected: "heightMinus" },
                { tag: "heightMinus right", control: "heightMinus", key: Qt.Key_Right, expected: "heightPlus" },
                { tag: "heightPlus up", control: "heightPlus", key: Qt.Key_Up, expected: "speedPlus" },
                { tag: "heightPlus down", control: "heightPlus", key: Qt.Key_Down, expected: "fontPlus" },
                { tag: "heightPlus left", control: "heightPlus", key: Qt.Key_Left, expected: "heightMinus" },
                { tag: "heightPlus right", control: "heightPlus", key: Qt.Key_Right, expected: "heightPlus" },
                { tag: "fontMinus up", control: "fontMinus", key: Qt.Key_Up, expected: "heightMinus" },
                { tag: "fontMinus down", control: "fontMinus", key: Qt.Key_Down, expected: "trendCheck" },
                { tag: "fontMinus left", control: "fontMinus", key: Qt.Key_Left, expected: "fontMinus" },
                { tag: "fontMinus right", control: "fontMinus", key: Qt.Key_Right, expected: "fontPlus" },
                { tag: "fontPlus up", control: "fontPlus", key: Qt.Key_Up, expected: "heightPlus" },
                { tag: "fontPlus down", control: "fontPlus", key: Qt.Key_Down, expected: "positionCheck" },
                { tag: "fontPlus left", control: "fontPlus", key: Qt.Key_Left, expected: "fontMinus" },
                { tag: "fontPlus right", control: "fontPlus", key: Qt.Key_Right, expected: "fontPlus" },
                { tag: "progressCheck up", control: "progressCheck", key: Qt.Key_Up, expected: "fontMinus" },
                { tag: "progressCheck down", control: "progressCheck", key: Qt.Key_Down, expected: "marqueeCheckbox" },
                { tag: "progressCheck left", control: "progressCheck", key: Qt.Key_Left, expected: "positionCheck" },
                { tag: "progressCheck right", control: "progressCheck", key: Qt.Key_Right, expected: "trendCheck" },
                { tag: "trendCheck up", control: "trendCheck", key: Qt.Key_Up, expected: "fontMinus" },
                { tag: "trendCheck down", control: "trendCheck", key: Qt.Key_Down, expected: "marqueeCheckbox" },
                { tag: "trendCheck left", control: "trendCheck", key: Qt.Key_Left, expected: "progressCheck" },
                { tag: "trendCheck right", control: "trendCheck", key: Qt.Key_Right, expected: "positionCheck" },
                { tag: "positionCheck up", control: "positionCheck", key: Qt.Key_Up, expected: "fontPlus" },
                { tag: "positionCheck down", control: "positionCheck", key: Qt.Key_Down, expected: "marqueeCheckbox" },
                { tag: "positionCheck left", control: "positionCheck", key: Qt.Key_Left, expected: "trendCheck" },
                { tag: "positionCheck right", control: "positionCheck", key: Qt.Key_Right, expected: "progressCheck" }
            ]
        }

        // A key that no control of the page uses moves to the page above or below.
        function test_settingArrows(data) {
            showPage(1)
            item(data.control).forceActiveFocus()
            focusOn(data.control)
            keyClick(data.key)
            focusOn(data.expected)
            var pages = { helpPanel: 0, marqueeCheckbox: 2 }
            comparePage(pages[data.expected] !== undefined ? pages[data.expected] : 1)
            compare(appViewStandIn.keyCount, 0, "an arrow reached the application view")
        }

        // One walk through every page with the arrow keys; each page keeps its focused control.
        function test_pageMoves() {
            var steps = [
                [Qt.Key_Up, "helpPanel", 0],
                [Qt.Key_Left, "helpPanel", 0],
                [Qt.Key_Down, "speedMinus", 1],
                [Qt.Key_Up, "helpPanel", 0],
                [Qt.Key_Down, "speedMinus", 1],
                [Qt.Key_Down, "heightMinus", 1],
                [Qt.Key_Down, "fontMinus", 1],
                [Qt.Key_Down, "trendCheck", 1],
                [Qt.Key_Down, "marqueeCheckbox", 2],
                [Qt.Key_Left, "marqueeCheckbox", 2],
                [Qt.Key_Down, "textInput", 2],
                [Qt.Key_Down, "adHeightMinus", 3],
                [Qt.Key_Left, "adHeightMinus", 3],
                [Qt.Key_Right, "adHeightPlus", 3],
                [Qt.Key_Right, "adHeightPlus", 3],
                [Qt.Key_Down, "chooseButton", 3],
                [Qt.Key_Down, "keepOfflineCheck", 4],
                [Qt.Key_Down, "changesCheck", 4],
                [Qt.Key_Down, "rotationMinus", 4],
                [Qt.Key_Down, "marginMinus", 4],
                [Qt.Key_Down, "marginMinus", 4],
                [Qt.Key_Up, "rotationMinus", 4],
                [Qt.Key_Up, "changesCheck", 4],
                [Qt.Key_Up, "keepOfflineCheck", 4],
                [Qt.Key_Up, "chooseButton", 3],
                [Qt.Key_Up, "adHeightPlus", 3],
                [Qt.Key_Left, "adHeightMinus", 3],
                [Qt.Key_Down, "chooseButton", 3],
                [Qt.Key_Up, "adHeightPlus", 3],
                [Qt.Key_Up, "advertCheckbox", 3],
                [Qt.Key_Down, "adHeightMinus", 3],
                [Qt.Key_Up, "advertCheckbox", 3],
                [Qt.Key_Up, "textInput", 2],
                [Qt.Key_Up, "marqueeCheckbox", 2],
                [Qt.Key_Up, "trendCheck", 1],
                [Qt.Key_Up, "fontMinus", 1]
            ]
            for (var i = 0; i < steps.length; ++i) {
                keyClick(steps[i][0])
                focusOn(steps[i][1])
                comparePage(steps[i][2])
            }
            compare(appViewStandIn.keyCount, 0, "an arrow reached the application view")
        }

        function test_displayArrows_data() {
            return [
                { tag: "keepOfflineCheck up", control: "keepOfflineCheck", key: Qt.Key_Up, expected: "adHeightMinus" },
                { tag: "keepOfflineCheck down", control: "keepOfflineCheck", key: Qt.Key_Down, expected: "changesCheck" },
                { tag: "keepOfflineCheck left", control: "keepOfflineCheck", key: Qt.Key_Left, expected: "keepOfflineCheck" },
                { tag: "changesCheck up", control: "changesCheck", key: Qt.Key_Up, expected: "keepOfflineCheck" },
                { tag: "changesCheck down", control: "changesCheck", key: Qt.Key_Down, expected: "rotationMinus" },
                { tag: "rotationMinus up", control: "rotationMinus", key: Qt.Key_Up, expected: "changesCheck" },
                { tag: "rotationMinus down", control: "rotationMinus", key: Qt.Key_Down, expected: "marginMinus" },
                { tag: "rotationMinus left", control: "rotationMinus", key: Qt.Key_Left, expected: "rotationMinus" },
                { tag: "rotationMinus right", control: "rotationMinus", key: Qt.Key_Right, expected: "rotationPlus" },
                { tag: "rotationPlus up", control: "rotationPlus", key: Qt.Key_Up, expected: "changesCheck" },
                { tag: "rotationPlus down", control: "rotationPlus", key: Qt.Key_Down, expected: "marginPlus" },
                { tag: "rotationPlus left", control: "rotationPlus", key: Qt.Key_Left, expected: "rotationMinus" },
                { tag: "rotationPlus right", control: "rotationPlus", key: Qt.Key_Right, expected: "rotationPlus" },
                { tag: "marginMinus up", control: "marginMinus", key: Qt.Key_Up, expected: "rotationMinus" },
                { tag: "marginMinus down", control: "marginMinus", key: Qt.Key_Down, expected: "marginMinus" },
                { tag: "marginMinus right", control: "marginMinus", key: Qt.Key_Right, expected: "marginPlus" },
                { tag: "marginPlus up", control: "marginPlus", key: Qt.Key_Up, expected: "rotationPlus" },
                { tag: "marginPlus left", control: "marginPlus", key: Qt.Key_Left, expected: "marginMinus" },
                { tag: "marginPlus right", control: "marginPlus", key: Qt.Key_Right, expected: "marginPlus" }
            ]
        }

        function test_displayArrows(data) {
            showPage(4)
            item(data.control).forceActiveFocus()
            focusOn(data.control)
            keyClick(data.key)
            focusOn(data.expected)
            comparePage(data.expected === "adHeightMinus" ? 3 : 4)
            compare(appViewStandIn.keyCount, 0, "an arrow reached the application view")
        }

        // The page the operator left is the one a new panel (a restart) opens on, at once.
        function test_reopensOnTheStoredPage_data() {
            return [
                { tag: "help", page: 0, focused: "helpPanel" },
                { tag: "marquee", page: 2, focused: "marqueeCheckbox" },
                { tag: "display", page: 4, focused: "keepOfflineCheck" }
            ]
        }

        function test_reopensOnTheStoredPage(data) {
            showPage(data.page === 0 ? 1 : 0)
            mouseClick(item("tab" + data.page))
            compare(controller.panelPage, data.page)
            panel.destroy()
            var restarted = createTemporaryObject(panelComponent, appViewStandIn)
            panel = restarted
            open()
            compare(item("flickablePanel").contentY, data.page * 300)
            compare(item("tabSelector").currentIndex, data.page)
            focusOn(data.focused)
            keyClick(Qt.Key_Up)
            comparePage(Math.max(0, data.page - 1))
            compare(controller.panelPage, Math.max(0, data.page - 1))
        }

        function test_helpTabFromAnotherPage() {
            showPage(2)
            focusOn("marqueeCheckbox")
            mouseClick(item("tab0"))
            comparePage(0)
            focusOn("helpPanel")
            keyClick(Qt.Key_Down)
            comparePage(1)
            focusOn("speedMinus")
        }

        function test_returnAndSpace_data() {
            return [
                { tag: "button return", page: 1, control: "speedMinus", key: Qt.Key_Return, acts: true, consumed: true, button: true },
                { tag: "button space", page: 1, control: "speedMinus", key: Qt.Key_Space, acts: false, consumed: false, button: true },
                { tag: "checkbox return", page: 1, control: "trendCheck", key: Qt.Key_Return, acts: true, consumed: true, button: false },
                { tag: "checkbox space", page: 1, control: "trendCheck", key: Qt.Key_Space, acts: true, consumed: true, button: false },
                { tag: "advert checkbox space", page: 3, control: "advertCheckbox", key: Qt.Key_Space, acts: true, consumed: true, button: false },
                { tag: "choose button return", page: 3, control: "chooseButton", key: Qt.Key_Return, acts: true, consumed: true, button: true },
                { tag: "keep offline space", page: 4, control: "keepOfflineCheck", key: Qt.Key_Space, acts: true, consumed: true, button: false },
                { tag: "keep offline return", page: 4, control: "keepOfflineCheck", key: Qt.Key_Return, acts: true, consumed: true, button: false },
                { tag: "changes space", page: 4, control: "changesCheck", key: Qt.Key_Space, acts: true, consumed: true, button: false },
                { tag: "rotation minus return", page: 4, control: "rotationMinus", key: Qt.Key_Return, acts: true, consumed: true, button: true },
                { tag: "rotation plus return", page: 4, control: "rotationPlus", key: Qt.Key_Return, acts: true, consumed: true, button: true },
                { tag: "margin plus return", page: 4, control: "marginPlus", key: Qt.Key_Return, acts: true, consumed: true, button: true },
                { tag: "margin plus space", page: 4, control: "marginPlus", key: Qt.Key_Space, acts: false, consumed: false, button: true }
            ]
        }

        // What each control changes, read before and after the key.
        function effectOf(control) {
            switch (control) {
            case "speedMinus": return controller.speed
            case "trendCheck": return controller.trendChecked
            case "advertCheckbox": return listModel.displayAdvert
            case "chooseButton": return fileDialog.openCount
            case "keepOfflineCheck": return controller.keepResultsOffline
            case "changesCheck": return controller.signalChanges
            case "rotationMinus":
            case "rotationPlus": return controller.rotation
            case "marginPlus": return controller.margin
            }
            fail("no effect known for " + control)
        }

        function test_returnAndSpace(data) {
            showPage(data.page)
            var control = item(data.control)
            control.forceActiveFocus()
            var before = effectOf(data.control)

            keyPress(data.key)
            // A button acts on the press, before the key is released.
            if (data.acts)
                verify(effectOf(data.control) !== before, "the key had no effect on the press")
            else
                compare(effectOf(data.control), before)
            if (data.button)
                compare(control.state, data.acts ? "buttonPressed" : "buttonReleased")
            keyRelease(data.key)
            if (data.button)
                compare(control.state, "buttonReleased")

            compare(appViewStandIn.keyCount, data.consumed ? 0 : 1)
            if (!data.consumed)
                compare(appViewStandIn.lastKey, data.key)
            verify(control.activeFocus)
        }

        function test_speedButtonsMoveTheFigure() {
            showPage(1)
            var figure = item("speedValue")
            compare(figure.text, String(Math.round(100000 / controller.speed)))
            var shown = Number(figure.text)
            item("speedMinus").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(figure.text, String(Math.round(100000 / controller.speed)))
            verify(Number(figure.text) < shown, "the minus button did not lower the figure")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(figure.text, String(shown))
        }

        function test_mousePressOnControls_data() {
            return [
                { tag: "button", control: "heightPlus", button: true, read: function() { return listModel.rowHeight } },
                { tag: "checkbox", control: "positionCheck", button: false, read: function() { return controller.positionChecked } }
            ]
        }

        // A press takes the focus and acts at once, without a release.
        function test_mousePressOnControls(data) {
            showPage(1)
            var control = item(data.control)
            verify(!control.activeFocus)
            var before = data.read()
            mousePress(control)
            verify(data.read() !== before, "the press had no effect")
            verify(control.activeFocus)
            if (data.button)
                compare(control.state, "buttonPressed")
            mouseRelease(control)
            if (data.button)
                compare(control.state, "buttonReleased")
            compare(appViewStandIn.keyCount, 0)
        }

        function test_shiftAloneInMarqueeField() {
            showPage(2)
            var input = item("textInput")
            input.forceActiveFocus()
            var text = input.text
            keyPress(Qt.Key_Shift)
            keyRelease(Qt.Key_Shift)
            compare(appViewStandIn.keyCount, 0, "Shift reached the application view")
            compare(input.text, text)
            verify(panel.visible)
            verify(input.activeFocus)
        }

        function test_typingFollowsMarquee() {
            showPage(2)
            var input = item("textInput")
            var saved = controller.marquee
            input.forceActiveFocus()
            input.selectAll()
            var typed = "Tir 3D"
            for (var i = 0; i < typed.length; ++i) {
                keyClick(typed.charAt(i), typed.charAt(i) === typed.charAt(i).toLowerCase() ? Qt.NoModifier : Qt.ShiftModifier)
                compare(controller.marquee, typed.substr(0, i + 1))
            }
            compare(input.text, typed)
            compare(appViewStandIn.keyCount, 0, "a typed key reached the application view")
            controller.setMarquee(saved)
        }

        function test_escapeClosesAndReopensInPlace() {
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Right)
            focusOn("heightPlus")
            comparePage(1)

            keyClick(Qt.Key_Escape)
            verify(!panel.visible)
            verify(!panel.activeFocus)
            verify(appViewStandIn.activeFocus)
            compare(appViewStandIn.keyCount, 0, "Escape reached the application view")
            keyClick(Qt.Key_A)
            compare(appViewStandIn.lastKey, Qt.Key_A)

            open()
            focusOn("heightPlus")
            comparePage(1)
        }

        function test_advertPage() {
            showPage(3)
            compare(item("adHeight").text, "5 lignes")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(item("adHeight").text, "7 lignes")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Return)
            compare(item("adHeight").text, "5 lignes")

            var banner = item("banner")
            compare(String(banner.source), "qrc:/images/adbanner.png")
            // Any picture the view can load stands for the operator's file.
            listModel.setAdvertFile("qrc:/images/tick.png")
            compare(String(banner.source), "qrc:/images/tick.png")
            tryCompare(banner, "status", Image.Ready)
            listModel.setAdvertFile("")
            compare(String(banner.source), "qrc:/images/adbanner.png")
        }

        // What the display page shows follows the controller, wrapping and bounds included.
        function test_displayValues() {
            showPage(4)
            compare(item("rotationValue").text, controller.rotation + "°")
            var start = controller.rotation
            item("rotationMinus").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(controller.rotation, (start + 270) % 360)
            compare(item("rotationValue").text, controller.rotation + "°")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(controller.rotation, start)
            while (controller.margin > 0)
                controller.decMargin()
            compare(item("marginValue").text, "0 %")
            item("marginMinus").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(controller.margin, 0)
            compare(item("lastUpdateText").text, controller.lastUpdateText)
            verify(controller.lastUpdateText.indexOf("Dernière mise à jour ") === 0)
            compare(item("keepOfflineCheck").checked, controller.keepResultsOffline)
            compare(item("changesCheck").checked, controller.signalChanges)
        }

        // Every line of the help page is read whole, above the status bar that covers the page's foot.
        function test_helpLinesFit() {
            var help = item("helpPanel")
            var statusTop = item("statusBar").mapToItem(panel, 0, 0).y
            verify(help.bindings.length > 0)
            for (var i = 0; i < help.bindings.length; ++i) {
                var description = item("helpDescription" + i)
                verify(description.implicitWidth <= description.width,
                       description.text + " is cut: " + description.implicitWidth + " > " + description.width)
                var bottom = description.mapToItem(panel, 0, description.height).y
                verify(bottom <= statusTop, description.text + " ends at " + bottom + ", under the status bar at " + statusTop)
                verify(item("helpKey" + i).text.indexOf(help.bindings[i].key + ".") === 0)
            }
        }

        function test_statusBarShowsControllerStatus() {
            compare(item("statusText").text, controller.status)
            verify(controller.status !== "")
        }
    }
}
