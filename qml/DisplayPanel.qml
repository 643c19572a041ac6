import QtQuick 2.5

// Display page: what the screen does without a server, whether changes are signalled, how the
// picture is turned and inset, and when the last results arrived. Arrows move like on a grid.
FocusScope {
    id: displayRoot

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    Column {
        x: 40
        y: 10
        spacing: 8

        TCheckbox {
            id: keepOfflineCheck
            objectName: "keepOfflineCheck"
            focus: true
            text: "Garder les résultats visibles hors ligne"
            checked: controller.keepResultsOffline
            onCheckboxClicked: controller.setKeepResultsOffline(!checked)
            KeyNavigation.down: changesCheck
        }

        TCheckbox {
            id: changesCheck
            objectName: "changesCheck"
            text: "Signaler les changements"
            checked: controller.signalChanges
            onCheckboxClicked: controller.setSignalChanges(!checked)
            KeyNavigation.up: keepOfflineCheck
            KeyNavigation.down: rotationMinus
        }

        Row {
            spacing: 30

            Text {
                width: 140
                height: rotationMinus.height
                verticalAlignment: Text.AlignVCenter
                text: "Rotation :"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: rotationMinus
                objectName: "rotationMinus"
                width: 100
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: controller.decRotation()
                KeyNavigation.up: changesCheck
                KeyNavigation.down: marginMinus
                KeyNavigation.left: rotationMinus
                KeyNavigation.right: rotationPlus
            }
            Text {
                objectName: "rotationValue"
                width: 60
                height: rotationMinus.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: controller.rotation + "°"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: rotationPlus
                objectName: "rotationPlus"
                width: 100
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: controller.incRotation()
                KeyNavigation.up: changesCheck
                KeyNavigation.down: marginPlus
                KeyNavigation.left: rotationMinus
                KeyNavigation.right: rotationPlus
            }
        }

        Row {
            spacing: 30

            Text {
                width: 140
                height: marginMinus.height
                verticalAlignment: Text.AlignVCenter
                text: "Marges :"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: marginMinus
                objectName: "marginMinus"
                width: 100
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: controller.decMargin()
                KeyNavigation.up: rotationMinus
                KeyNavigation.left: marginMinus
                KeyNavigation.right: marginPlus
            }
            Text {
                objectName: "marginValue"
                width: 60
                height: marginMinus.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: controller.margin + " %"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: marginPlus
                objectName: "marginPlus"
                width: 100
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: controller.incMargin()
                KeyNavigation.up: rotationPlus
                KeyNavigation.left: marginMinus
                KeyNavigation.right: marginPlus
            }
        }

        Text {
            objectName: "lastUpdateText"
            text: controller.lastUpdateText
            font.pixelSize: 20
            color: "yellow"
            textFormat: Text.PlainText
        }
    }
}
