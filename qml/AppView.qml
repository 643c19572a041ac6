import QtQuick 2.5
import QtQuick.Controls 1.4

// The application view: the results list, its overlays and the keyboard of the display.
FocusScope {
    id: appView

    // The window's file dialog, for the advert page of the configuration panel.
    property var fileDialog: null

    signal fullScreenRequested()

    anchors.fill: parent
    focus: true

    function toggleConfigPanel() {
        if (configPanel.visible) {
            configPanel.visible = false
            configPanel.focus = false
            appView.forceActiveFocus()
        } else {
            configPanel.visible = true
            configPanel.forceActiveFocus()
        }
    }

    function isModifierKey(key) {
        switch (key) {
        case Qt.Key_Shift:
        case Qt.Key_Control:
        case Qt.Key_Alt:
        case Qt.Key_AltGr:
        case Qt.Key_Meta:
        case Qt.Key_Super_L:
        case Qt.Key_Super_R:
            return true
        default:
            return false
        }
    }

    // Keys whose repeats only step a setting once more; every other key acts once per press.
    function isSteppingKey(key) {
        switch (key) {
        case Qt.Key_Up:
        case Qt.Key_Down:
        case Qt.Key_Left:
        case Qt.Key_Right:
        case Qt.Key_Plus:
        case Qt.Key_Minus:
        case Qt.Key_PageUp:
        case Qt.Key_PageDown:
            return true
        default:
            return false
        }
    }

    Keys.onPressed: {
        event.accepted = true
        // A modifier alone is only the start of a combination, never "any other key".
        if (isModifierKey(event.key))
            return
        // A held Escape would confirm its own banner and quit, a held letter flicker the panel.
        if (event.isAutoRepeat && !isSteppingKey(event.key))
            return
        if (escCheck.visible && event.key !== Qt.Key_Escape) {
            escCheck.visible = false
            return
        }
        switch (event.key) {
        case Qt.Key_Up:
            listModel.decRowHeight()
            break
        case Qt.Key_Down:
            listModel.incRowHeight()
            break
        case Qt.Key_PageUp:
            listModel.decRowHeight(5)
            break
        case Qt.Key_PageDown:
            listModel.incRowHeight(5)
            break
        case Qt.Key_Left:
            controller.decFontRatio()
            break
        case Qt.Key_Right:
            controller.incFontRatio()
            break
        case Qt.Key_Plus:
            controller.decSpeed()
            break
        case Qt.Key_Minus:
            controller.incSpeed()
            break
        case Qt.Key_Escape:
            if (escCheck.visible)
                controller.quit()
            else
                escCheck.visible = true
            break
        case Qt.Key_P:
            appView.fullScreenRequested()
            break
        default:
            toggleConfigPanel()
            break
        }
    }

    Connections {
        target: controller
        function onSpeedChanged() {
            toaster.toast("Vitesse: " + Math.round(100000 / controller.speed))
        }
    }

    ScrollingList {
        id: scrollingList
        objectName: "scrollingList"
        anchors.fill: parent
        model: listModel
        listRowHeight: listModel.rowHeight
        listFontRatio: controller.fontRatio
        positionVisible: controller.positionChecked
        trendVisible: controller.trendChecked
        shiftVisible: controller.progressChecked
        changesVisible: controller.signalChanges
        scroll: listModel.scroll
        duration: controller.speed
        onStepStarted: listModel.setCurrentRowIndex(index)
        // The whole height counts, the part under the header and the subtitle bar included.
        onHeightChanged: listModel.setScrollAreaHeight(height)
        Component.onCompleted: listModel.setScrollAreaHeight(height)
    }

    Header {
        id: header
        objectName: "header"
        height: listModel.rowHeight
        titleText: listModel.title
        marqueeText: controller.marquee
        marqueeVisible: controller.displayMarquee
        fontRatio: controller.fontRatio
    }

    Subtitle {
        id: subtitleHeader
        objectName: "subtitleHeader"
        anchors.top: header.bottom
        width: parent.width
        height: listModel.rowHeight
        text: listModel.subtitle
        fontRatio: controller.fontRatio
        visible: text !== ""
    }

    Toaster {
        id: toaster
        objectName: "toaster"
    }

    // Over the header's marquee, never over its title nor over the results.
    OfflineBadge {
        id: offlineBadge
        objectName: "offlineBadge"
        anchors.top: parent.top
        anchors.right: parent.right
        // The room the header keeps for its marquee: the title never reaches it.
        maxWidth: Math.round(parent.width / 3)
        rowHeight: listModel.rowHeight
        text: controller.offlineText
    }

    // While the last results stay on screen without a server, the waiting box and ring keep away.
    BusyIndicator {
        id: hourglass
        objectName: "hourglass"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: 25
        visible: controller.busy && controller.waitingShown
        running: visible
    }

    MessageBox {
        id: messageBox
        objectName: "messageBox"
        text: controller.waitingShown ? controller.message : ""
    }

    MouseArea {
        anchors.fill: parent
        onClicked: appView.toggleConfigPanel()
    }

    // Drawn to scale in a view narrower or lower than the panel (portrait, wide margins), so
    // that every control stays on screen with the layout the operator knows.
    ConfigPanel {
        id: configPanel
        objectName: "configPanel"
        width: 800
        height: 300
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        transformOrigin: Item.BottomLeft
        scale: Math.min(1, appView.width / width, appView.height / height)
        visible: false
    }

    // The edges of the view while the operator sets it up, so that the margins show live.
    Rectangle {
        id: edgeFrame
        objectName: "edgeFrame"
        anchors.fill: parent
        color: "transparent"
        border.color: "yellow"
        border.width: 3
        visible: configPanel.visible
    }

    Rectangle {
        id: escCheck
        objectName: "escCheck"
        width: parent.width
        height: escText.height + 20
        anchors.bottom: parent.verticalCenter
        visible: false
        color: "red"

        Text {
            id: escText
            anchors.centerIn: parent
            width: parent.width
            text: "Appuyez sur Echap (Esc) pour quitter"
            textFormat: Text.PlainText
            color: "yellow"
            font.pixelSize: 30
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
