#pragma once

class CLCImage;

// Shows the user's picture in a copied template's "_userImage", hiding the placeholder frame pictures
// "Image_98" and "Image_99" beside it; a picture control without a parent is left as it is.
void ShowUserAvatar(CLCImage* picture, int userId);
