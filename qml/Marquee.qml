import QtQuick 2.5

// A message that stands still when it fits and otherwise slides endlessly to the left.
Item {
    id: marquee

    property int fontRatio: 90
    property int speed: 100
    property string marqueeText: "Default QML text for marquee"
    property string processedText: marqueeText + " --- " + marqueeText + " --- "
    // A hidden marquee holds its slide: an animation that runs keeps the renderer busy for nothing.
    readonly property bool sliding: slide.running && !slide.paused

    readonly property int textSize: Math.max(1, Math.round(height * fontRatio / 100))

    clip: true

    function checkIfScrollNeeded() {
        if (marqueeText === "" || !measureText.truncated) {
            processedText = marqueeText
            slide.stop()
            shownText.x = 0
            return
        }
        processedText = marqueeText + " --- " + marqueeText + " --- "
        // The text holds the message twice: half its width brings the second copy to the start.
        slide.to = -shownText.contentWidth / 2
        slide.duration = Math.max(1, Math.round(shownText.contentWidth * 1000 / Math.max(1, speed)))
        slide.restart()
        holdWhileHidden()
    }

    function holdWhileHidden() {
        if (!slide.running)
            return
        if (!visible)
            slide.pause()
        else if (slide.paused)
            slide.resume()
    }

    onVisibleChanged: holdWhileHidden()

    Text {
        id: shownText
        objectName: "shownText"
        height: marquee.height
        text: marquee.processedText
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: marquee.textSize
        verticalAlignment: Text.AlignVCenter
    }

    Text {
        id: measureText
        visible: false
        width: marquee.width
        height: marquee.height
        text: marquee.marqueeText
        textFormat: Text.PlainText
        font.pixelSize: marquee.textSize
        elide: Text.ElideRight
        onTextChanged: marquee.checkIfScrollNeeded()
        onFontChanged: marquee.checkIfScrollNeeded()
        onWidthChanged: marquee.checkIfScrollNeeded()
        onTruncatedChanged: marquee.checkIfScrollNeeded()
        Component.onCompleted: marquee.checkIfScrollNeeded()
    }

    NumberAnimation {
        id: slide
        target: shownText
        property: "x"
        from: 0
        loops: Animation.Infinite
        easing.type: Easing.Linear
    }
}
