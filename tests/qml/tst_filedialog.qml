import QtQuick 2.5
import QtQuick.Window 2.2
import QtTest 1.2

// The advert page's file dialog, in the real window: it fits inside the window, and once it has
// closed the keyboard works on the panel again.
TestCase {
    id: testCase
    name: "FileDialog"
    when: windowShown

    function test_keyboardBackOnThePanel() {
        var component = Qt.createComponent("qrc:/qml/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(function() { return window.activeFocusItem !== null })
        window.width = Screen.desktopAvailableWidth
        window.height = Screen.desktopAvailableHeight
        var appView = findChild(window.contentItem, "scrollingList").parent
        var panel = findChild(window.contentItem, "configPanel")
        var pages = findChild(window.contentItem, "flickablePanel")
        appView.toggleConfigPanel()
        pages.setSelectedIndex(3)
        var chooseButton = findChild(window.contentItem, "chooseButton")
        chooseButton.forceActiveFocus()
        verify(chooseButton.activeFocus, "focus on " + window.activeFocusItem + " panel " + panel.visible + " active " + window.active)

        var fileDialog = findChild(window, "fileDialog")
        testSetup.sendKey(chooseButton, Qt.Key_Return, false)
        var dialog = fileDialog.dialog
        verify(dialog !== null)
        tryCompare(dialog, "visible", true)
        // A window filling the screen leaves the dialog room for its frame and its buttons.
        verify(dialog.width < Screen.desktopAvailableWidth && dialog.height < Screen.desktopAvailableHeight,
               dialog.width + " x " + dialog.height)
        dialog.reject()
        compare(dialog.visible, false)
        verify(panel.visible)
        tryVerify(function() { return chooseButton.activeFocus }, 5000, "the panel lost the keyboard")
        // Up from the choose button reaches the plus button: the keys work on the panel.
        testSetup.sendKey(chooseButton, Qt.Key_Up, false)
        verify(findChild(window.contentItem, "adHeightPlus").activeFocus)
    }
}
