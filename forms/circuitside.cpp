/*
 * Assembles the body of the main window. A vertical splitter holds a horizontal splitter, with the
 * caller's values widget on the left and a white panel holding the picture on the right, above the
 * standard-parts panel. Reset and Calculate buttons sit below. The accessors hand these widgets to
 * the window, which connects them. SplitForParts is meant to run once the splitter has its real
 * height.
 */
#include "forms/circuitside.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/formtext.h"
#include "forms/picturebox.h"
#include "forms/standardpartspanel.h"

CircuitSide::CircuitSide(QWidget* values, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("CircuitSplitter");
    // With collapsing off, dragging a boundary cannot hide a pane completely.
    splitter->setChildrenCollapsible(false);
    valuesAndPicture = new QSplitter(Qt::Horizontal, splitter);
    valuesAndPicture->setObjectName("BodySplitter");
    valuesAndPicture->setChildrenCollapsible(false);
    valuesAndPicture->addWidget(values);
    auto* picturePanel = new QWidget(valuesAndPicture);
    picturePanel->setObjectName("Panel3");
    picturePanel->setAutoFillBackground(true);
    // The picture panel fills its background white, whatever the style's window colour is.
    QPalette white = picturePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    picturePanel->setPalette(white);
    auto* pictureLayout = new QVBoxLayout(picturePanel);
    pictureLayout->setContentsMargins(2, 2, 2, 2);
    picture = new PictureBox(picturePanel);
    picture->setObjectName("Image1");
    // With Ignored policies the picture's own size hint has no effect on the layout. The picture
    // takes whatever space the splitter gives the panel.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pictureLayout->addWidget(picture);
    // A larger window widens the values and the picture alike.
    valuesAndPicture->setStretchFactor(0, 1);
    valuesAndPicture->setStretchFactor(1, 1);
    parts = new StandardPartsPanel(splitter);
    // Equal stretch factors share any extra height equally between the two panes.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Stretch 1 gives all extra window height to the splitter, so the button row keeps its natural
    // height.
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    resetButton = new QPushButton(T("tform1.button3.caption", "Reset data (F2)"), this);
    resetButton->setObjectName("Button3");
    calculateButton = new QPushButton(T("tform1.button1.caption", "Calculate! (F3)"), this);
    calculateButton->setObjectName("Button1");
    QFont bold = calculateButton->font();
    bold.setBold(true);
    calculateButton->setFont(bold);
    // Both buttons get the same minimum size, so a shorter translated caption does not make one of
    // them smaller.
    for (auto* b : {resetButton, calculateButton}) b->setMinimumSize(112, 25);
    buttons->addWidget(resetButton);
    // The stretch pushes Reset to the left edge and Calculate to the right.
    buttons->addStretch(1);
    buttons->addWidget(calculateButton);
    layout->addLayout(buttons);

    Describe(picturePanel, T("tform1.panel3.accessiblename", "Circuit"),
             T("tform1.panel3.accessibledescription", "Picture of the circuit"));
    Describe(picture, T("tform1.image1.accessiblename", "Circuit picture"),
             T("tform1.image1.accessibledescription", "Shows where each resistor, voltage and current of the circuit lies"));
    Describe(calculateButton, T("tform1.button1.accessiblename", "Calculate"),
             T("tform1.button1.accessibledescription", "Calculates the results from the initial values (F3)"));
    Describe(resetButton, T("tform1.button3.accessiblename", "Reset data"),
             T("tform1.button3.accessibledescription", "Sets every value to 0 (F2)"));
}

void CircuitSide::SplitForParts() {
    const int wanted = parts->minimumSizeHint().height();  // the tables grow later, with the window
    // The handle's width is subtracted so the two sizes add up to the space the panes actually
    // share. For example, a splitter 600 high with a 5-pixel handle and a parts panel wanting 200
    // gives sizes 395 and 200. std::max keeps the first size at 0 if the splitter is smaller than
    // the parts panel wants.
    const int height = splitter->height() - splitter->handleWidth();
    splitter->setSizes({std::max(0, height - wanted), wanted});
}
