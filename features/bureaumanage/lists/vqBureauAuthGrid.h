#pragma once

// Where the cards of the administrator grid go: as many cards as fit a row between its margins, at least one,
// spread with equal gaps; a single column has no gap.
struct vqBureauAuthGrid {
    vqBureauAuthGrid(float rowWidth, float margin, float cardWidth);

    // The card's x in its row for its column.
    float CardX(int column) const { return margin + column * (gap + cardWidth); }
    // The row of the card at the position index; the header is row 0.
    int RowOf(int index) const { return index / columns + 1; }

    float margin;
    float cardWidth;
    int columns;
    float gap;
};
