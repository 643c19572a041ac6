import QtQuick 2.5

// The operator's configuration panel: tabs on the left, the pages on the right, the connection
// status along the bottom. Keys go to the focused control, then its page, then here; arrows stop
// here so that they never change the display behind the panel, and Escape closes the panel.
FocusScope {
    id: configPanelRoot

    // Visibility and focus change together; the enclosing view gets the focus back.
    function close() {
        visible = false
        focus = false
    }

    width: 800
    height: 300

    Keys.onUpPressed: event.accepted = true
    Keys.onDownPressed: event.accepted = true
    Keys.onLeftPressed: event.accepted = true
    Keys.onRightPressed: event.accepted = true
    Keys.onEscapePressed: close()

    // Opens where the operator left it, even after a restart, without the page animation.
    Component.onCompleted: flickablePanel.showAtOnce(controller.panelPage)

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    ListView {
        id: tabSelector
        objectName: "tabSelector"
        anchors.top: parent.top
        anchors.bottom: status.top
        anchors.left: parent.left
        width: 150
        boundsBehavior: Flickable.StopAtBounds
        model: ["Aide", "Réglage", "Message", "Annonce", "Affichage"]
        // The page shown is the controller's, so that it survives a restart.
        currentIndex: controller.panelPage
        highlight: Rectangle { color: "darkslategray" }
        delegate: TTab {
            objectName: "tab" + index
            width: tabSelector.width
            text: modelData
            onTabClicked: {
                controller.setPanelPage(index)
                flickablePanel.setSelectedIndex(index)
            }
        }
    }

    FlickablePanel {
        id: flickablePanel
        objectName: "flickablePanel"
        anchors.top: parent.top
        anchors.left: tabSelector.right
        width: 650
        height: 300
        onSelectedIndex: controller.setPanelPage(index)
    }

    Rectangle {
        id: status
        objectName: "statusBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: statusText.height + 20
        color: "white"

        Text {
            id: statusText
            objectName: "statusText"
            anchors.centerIn: parent
            text: controller.status
            font.pixelSize: 20
            color: "black"
            textFormat: Text.PlainText
        }
    }
}
