import QtQuick 2.5

// Settings page: scroll speed, row height and text size with their minus and plus buttons, and
// the optional columns of the ranking rows. Arrow keys move between the controls like on a grid.
FocusScope {
    id: setting

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    Column {
        x: 40
        y: 20
        spacing: 15

        Row {
            spacing: 30

            Text {
                width: 240
                height: speedMinus.height
                verticalAlignment: Text.AlignVCenter
                text: "Vitesse de défilement :"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: speedMinus
                objectName: "speedMinus"
                width: 100
                focus: true
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                // A longer time per row: the list slows down and the figure falls.
                onButtonClicked: controller.incSpeed()
                KeyNavigation.down: heightMinus
                KeyNavigation.left: speedMinus
                KeyNavigation.right: speedPlus
            }
            Text {
                objectName: "speedValue"
                width: 30
                height: speedMinus.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: Math.round(100000 / controller.speed)
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: speedPlus
                objectName: "speedPlus"
                width: 100
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: controller.decSpeed()
                KeyNavigation.down: heightPlus
                KeyNavigation.left: speedMinus
                KeyNavigation.right: speedPlus
            }
        }

        Row {
            spacing: 30

            Text {
                width: 240
                height: heightMinus.height
                verticalAlignment: Text.AlignVCenter
                text: "Hauteur des lignes :"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: heightMinus
                objectName: "heightMinus"
                width: 100
                text: "-"
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: listModel.decRowHeight()
                KeyNavigation.up: speedMinus
                KeyNavigation.down: fontMinus
                KeyNavigation.left: heightMinus
                KeyNavigation.right: heightPlus
            }
            Text {
                objectName: "heightValue"
                width: 30
                height: heightMinus.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: listModel.rowHeight
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: heightPlus
                objectName: "heightPlus"
                width: 100
                text: "+"
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: listModel.incRowHeight()
                KeyNavigation.up: speedPlus
                KeyNavigation.down: fontPlus
                KeyNavigation.left: heightMinus
                KeyNavigation.right: heightPlus
            }
        }

        Row {
            spacing: 30

            Text {
                width: 240
                height: fontMinus.height
                verticalAlignment: Text.AlignVCenter
                text: "Taille de police :"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: fontMinus
                objectName: "fontMinus"
                width: 100
                text: "-"
                sourceNormal: "qrc:/images/minus-white.png"
                sourcePressed: "qrc:/images/minus-black.png"
                onButtonClicked: controller.decFontRatio()
                KeyNavigation.up: heightMinus
                KeyNavigation.down: trendCheck
                KeyNavigation.left: fontMinus
                KeyNavigation.right: fontPlus
            }
            Text {
                objectName: "fontValue"
                width: 30
                height: fontMinus.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: controller.fontRatio + "%"
                font.pixelSize: 20
                color: "white"
                textFormat: Text.PlainText
            }
            TButton {
                id: fontPlus
                objectName: "fontPlus"
                width: 100
                text: "+"
                sourceNormal: "qrc:/images/plus-white.png"
                sourcePressed: "qrc:/images/plus-black.png"
                onButtonClicked: controller.incFontRatio()
                KeyNavigation.up: heightPlus
                KeyNavigation.down: positionCheck
                KeyNavigation.left: fontMinus
                KeyNavigation.right: fontPlus
            }
        }

        Row {
            spacing: 40

            TCheckbox {
                id: progressCheck
                objectName: "progressCheck"
                text: "Progression"
                checked: controller.progressChecked
                onCheckboxClicked: controller.setProgressChecked(!checked)
                KeyNavigation.up: fontMinus
                KeyNavigation.left: positionCheck
                KeyNavigation.right: trendCheck
            }
            TCheckbox {
                id: trendCheck
                objectName: "trendCheck"
                text: "Smileys"
                checked: controller.trendChecked
                onCheckboxClicked: controller.setTrendChecked(!checked)
                KeyNavigation.up: fontMinus
                KeyNavigation.left: progressCheck
                KeyNavigation.right: positionCheck
            }
            TCheckbox {
                id: positionCheck
                objectName: "positionCheck"
                text: "Position"
                checked: controller.positionChecked
                onCheckboxClicked: controller.setPositionChecked(!checked)
                KeyNavigation.up: fontPlus
                KeyNavigation.left: trendCheck
                KeyNavigation.right: progressCheck
            }
        }
    }
}
