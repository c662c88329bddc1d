#pragma once

#include <QIcon>
#include <QPixmap>

// The 32 images of the address tool bar, drawn here: 0 to 15 the normal
// buttons "0" to "F", 16 to 31 their selected forms.
class AddressImages {
public:
    static constexpr int kCount = 32;
    static QPixmap image(int index);
    static QIcon icon(int address, bool selected) {
        return QIcon(image(selected ? address + 16 : address));
    }
};
