import QtQuick 2.5
import QtQuick.Window 2.2
import QtTest 1.2

// The real window turned and inset by the operator's display settings: whatever the rotation and
// the margins, the list, the header and the open panel lie inside the inset picture.
TestCase {
    id: testCase
    name: "Window"
    when: windowShown

    property var window: null

    function part(name) {
        var found = findChild(window, name)
        verify(found !== null, "no element " + name)
        return found
    }

    // The rectangle an item covers in the window, whatever turns it.
    function windowRect(item) {
        var corners = [item.mapToItem(null, 0, 0), item.mapToItem(null, item.width, 0),
                       item.mapToItem(null, 0, item.height), item.mapToItem(null, item.width, item.height)]
        var r = { left: 1e9, top: 1e9, right: -1e9, bottom: -1e9 }
        for (var i = 0; i < corners.length; ++i) {
            r.left = Math.min(r.left, corners[i].x)
            r.right = Math.max(r.right, corners[i].x)
            r.top = Math.min(r.top, corners[i].y)
            r.bottom = Math.max(r.bottom, corners[i].y)
        }
        return r
    }

    function verifyInside(rect, area, what) {
        verify(rect.left >= area.left - 0.5 && rect.right <= area.right + 0.5
               && rect.top >= area.top - 0.5 && rect.bottom <= area.bottom + 0.5,
               what + " [" + rect.left + "," + rect.top + " - " + rect.right + "," + rect.bottom + "] leaves ["
               + area.left + "," + area.top + " - " + area.right + "," + area.bottom + "]")
    }

    function setDisplay(rotation, margin) {
        while (controller.rotation !== rotation)
            controller.incRotation()
        while (controller.margin < margin)
            controller.incMargin()
        while (controller.margin > margin)
            controller.decMargin()
    }

    // One window for the whole file, as the display has: it starts in full screen as last left,
    // then is turned and inset live. Destroying a window while its list builds rows in the
    // background is not something the display ever does.
    property int visibilityAtStart: -1

    function initTestCase() {
        controller.setFullScreen(true)
        var component = Qt.createComponent("qrc:/qml/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase)
        verify(window !== null)
        tryCompare(window, "visible", true)
        visibilityAtStart = window.visibility
        window.requestActivate()
        tryCompare(part("appView"), "activeFocus", true)
    }

    function cleanupTestCase() {
        setDisplay(0, 0)
        controller.setFullScreen(false)
    }

    function windowed() {
        if (window.visibility === Window.FullScreen)
            window.showNormal()
        tryVerify(function() { return window.visibility !== Window.FullScreen })
        window.width = 1280
        window.height = 720
        tryCompare(window, "width", 1280)
        tryCompare(window, "height", 720)
    }

    function test_turnedAndInset_data() {
        var table = []
        var rotations = [0, 90, 180, 270]
        var margins = [0, 5, 10]
        for (var r = 0; r < rotations.length; ++r)
            for (var m = 0; m < margins.length; ++m)
                table.push({ tag: rotations[r] + "° " + margins[m] + "%", rotation: rotations[r], margin: margins[m] })
        return table
    }

    function test_turnedAndInset(data) {
        windowed()
        var appView = part("appView")
        if (part("configPanel").visible)
            appView.toggleConfigPanel()
        setDisplay(data.rotation, data.margin)
        var area = { left: Math.round(1280 * data.margin / 100), top: Math.round(720 * data.margin / 100) }
        area.right = 1280 - area.left
        area.bottom = 720 - area.top

        // The list fills the inset picture exactly, turned the right way round.
        var list = part("scrollingList")
        var sideways = data.rotation % 180 !== 0
        tryCompare(list, "width", sideways ? area.bottom - area.top : area.right - area.left)
        var listRect = windowRect(list)
        compare(Math.round(listRect.left), area.left)
        compare(Math.round(listRect.top), area.top)
        compare(Math.round(listRect.right), area.right)
        compare(Math.round(listRect.bottom), area.bottom)
        var header = windowRect(part("header"))
        verifyInside(header, area, "the header")
        var headerSide = { 0: header.top === listRect.top, 90: header.right === listRect.right,
                           180: header.bottom === listRect.bottom, 270: header.left === listRect.left }
        verify(headerSide[data.rotation], "the header is not at the top of the turned view")

        // Every row fully in the list's view lies inside the picture.
        tryVerify(function() {
            return list.count > 0 && list.itemAt(list.width / 2, list.contentY + Math.min(list.height, list.contentHeight) - 1) !== null
        },
                  5000, "the list is not filled")
        var checked = 0
        var rows = list.contentItem.children
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            if (!row.visible || row.height <= 0 || row.y < list.contentY || row.y + row.height > list.contentY + list.height)
                continue
            verifyInside(windowRect(row), area, "row " + i)
            ++checked
        }
        verify(checked >= 10, "only " + checked + " rows checked")

        // The panel, drawn to scale when the view is too small for it, and the frame of the edges.
        appView.toggleConfigPanel()
        var panel = part("configPanel")
        verify(panel.visible)
        var panelRect = windowRect(panel)
        verifyInside(panelRect, area, "the panel")
        var viewWidth = sideways ? area.bottom - area.top : area.right - area.left
        compare(Math.round(Math.max(panelRect.right - panelRect.left, panelRect.bottom - panelRect.top)),
                Math.min(800, viewWidth))
        var frame = part("edgeFrame")
        verify(frame.visible)
        var frameRect = windowRect(frame)
        compare(Math.round(frameRect.left), area.left)
        compare(Math.round(frameRect.bottom), area.bottom)
        appView.toggleConfigPanel()
        verify(!frame.visible)

        // The keys keep their meaning whatever the turn: Up makes the rows smaller.
        var rowHeight = listModel.rowHeight
        testSetup.sendKey(appView, Qt.Key_Up, false)
        compare(listModel.rowHeight, rowHeight - 1)
        listModel.incRowHeight()
    }

    function test_fullScreenRemembered() {
        compare(visibilityAtStart, Window.FullScreen)
        if (window.visibility !== Window.FullScreen) {
            window.showFullScreen()
            controller.setFullScreen(true)
        }
        tryCompare(window, "visibility", Window.FullScreen)
        verify(testSetup.sendKey(part("appView"), Qt.Key_P, false))
        compare(controller.fullScreen, false)
        tryVerify(function() { return window.visibility !== Window.FullScreen }, 5000, "still " + window.visibility)
    }
}
