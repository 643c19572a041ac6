import QtQuick 2.5

// Marquee page: whether the header's marquee runs, and its text, which follows each keystroke.
FocusScope {
    id: marqueeRoot

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    TCheckbox {
        id: marqueeCheckbox
        objectName: "marqueeCheckbox"
        x: 40
        y: 20
        focus: true
        text: "Faire défiler ce message :"
        checked: controller.displayMarquee
        onCheckboxClicked: controller.setDisplayMarquee(!checked)
        KeyNavigation.down: textInput
    }

    Rectangle {
        id: frame
        anchors.top: marqueeCheckbox.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.right: parent.right
        anchors.rightMargin: 40
        height: textInput.height + 20
        radius: 5
        border.width: 2
        border.color: "white"
        color: textInput.activeFocus ? "steelblue" : "darkslategray"

        TextInput {
            id: textInput
            objectName: "textInput"
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 15
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            font.pixelSize: 20
            color: "white"
            maximumLength: controller.marqueeMaxLength
            text: controller.marquee
            onTextChanged: controller.setMarquee(text)
            KeyNavigation.up: marqueeCheckbox
            // The input ignores a lone Shift; passed on, it would close the panel mid-word.
            Keys.onPressed: {
                if (event.key === Qt.Key_Shift)
                    event.accepted = true
            }
        }
    }
}
