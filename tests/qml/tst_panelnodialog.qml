import QtQuick 2.5
import QtTest 1.2
import "qrc:/qml"

// The advert page shown without the window around it: choosing a picture has no file dialog to
// open, which must only be logged.
Item {
    width: 800
    height: 300

    AdvertPanel {
        id: advertPanel
        width: 650
        focus: true
    }

    TestCase {
        name: "AdvertPanelWithoutDialog"
        when: windowShown

        function test_chooseWithoutDialogOnlyLogs() {
            var chooseButton = findChild(advertPanel, "chooseButton")
            verify(chooseButton !== null)
            chooseButton.forceActiveFocus()
            ignoreWarning("No file dialog to choose the advert picture")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Down)
            compare(chooseButton.state, "buttonReleased")
            verify(chooseButton.activeFocus)
        }
    }
}
