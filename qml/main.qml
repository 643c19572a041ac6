import QtQuick 2.5
import QtQuick.Window 2.2

Window {
    id: rootWindow

    visible: true
    width: 800
    height: 600
    color: "black"
    title: listModel.title

    // The room the desktop leaves for windows, for the file dialog to fit in.
    readonly property int availableWidth: Screen.desktopAvailableWidth
    readonly property int availableHeight: Screen.desktopAvailableHeight

    // The window never closes by itself: the controller's quit request ends the process in order.
    onClosing: {
        close.accepted = false
        controller.quit()
    }

    // The screen mode the operator chose last time.
    Component.onCompleted: {
        if (controller.fullScreen)
            rootWindow.showFullScreen()
    }

    // The picture inset by the operator's margins, for screens that cut their edges; the window
    // around it stays black.
    Item {
        id: insetArea
        objectName: "insetArea"
        x: Math.round(rootWindow.width * controller.margin / 100)
        y: Math.round(rootWindow.height * controller.margin / 100)
        width: rootWindow.width - 2 * x
        height: rootWindow.height - 2 * y
        // Rows built ahead of the scroll lie beyond the list: they must not show in the margins.
        // Without margins they lie outside the window anyway, and an unclipped view draws cheaper.
        clip: controller.margin > 0

        // The view turned inside the window, whatever the platform can do: a screen mounted
        // upright gets a long portrait list.
        Item {
            id: turnedArea
            objectName: "turnedArea"
            readonly property bool sideways: controller.rotation === 90 || controller.rotation === 270
            anchors.centerIn: parent
            width: sideways ? parent.height : parent.width
            height: sideways ? parent.width : parent.height
            rotation: controller.rotation

            AppView {
                id: appView
                objectName: "appView"
                fileDialog: fileDialog
                onFullScreenRequested: {
                    var full = rootWindow.visibility !== Window.FullScreen
                    controller.setFullScreen(full)
                    if (full)
                        rootWindow.showFullScreen()
                    else
                        rootWindow.showNormal()
                }
            }
        }
    }

    // The dialog of the advert page. The real dialog is built on first use only: it is heavy, and
    // its built-in implementation complains about the missing application identifiers as soon as
    // it exists, which would fill the log of every start.
    QtObject {
        id: fileDialog
        objectName: "fileDialog"

        property string filename: ""
        property var dialog: null
        // The control that had the keyboard when the dialog opened gets it back when it closes.
        property var focusBefore: null

        function open() {
            if (!dialog)
                dialog = create()
            focusBefore = rootWindow.activeFocusItem
            // Inside the screen with its frame and buttons, even when the window fills the screen.
            var width = rootWindow.availableWidth > 0 ? Math.min(rootWindow.width, rootWindow.availableWidth) : rootWindow.width
            var height = rootWindow.availableHeight > 0 ? Math.min(rootWindow.height, rootWindow.availableHeight) : rootWindow.height
            dialog.width = Math.round(width * 0.9)
            dialog.height = Math.round(height * 0.85)
            dialog.open()
        }

        function giveFocusBack() {
            rootWindow.requestActivate()
            if (focusBefore)
                focusBefore.forceActiveFocus()
            focusBefore = null
        }

        // QtQuick.Dialogs is imported here, on first use, rather than by this file: its import
        // alone costs the start-up about a tenth of a second.
        function create() {
            var created = Qt.createQmlObject(
                "import QtQuick.Dialogs 1.0\nFileDialog { title: \"Sélectionnez un fichier\"; folder: shortcuts.home }",
                rootWindow, "qrc:/qml/main.qml")
            created.accepted.connect(function() {
                fileDialog.filename = created.fileUrls[0]
                listModel.setAdvertFile(fileDialog.filename)
                created.close()
                fileDialog.giveFocusBack()
            })
            created.rejected.connect(function() {
                print("Canceled")
                created.close()
                fileDialog.giveFocusBack()
            })
            return created
        }
    }
}
