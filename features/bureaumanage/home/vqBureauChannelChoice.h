#pragma once

class vqJson;

// Which campus news channel the bureau home opens for a channel-relation reply.
class vqBureauChannelChoice {
public:
    // The first channel of "data" that fits the managed area's level (type not 3; a province's channel
    // names only the province, a city's the province and city, a county's all three); the last channel when
    // none fits. 0 when "data" is no list, holds no channel, the level is none of 1 to 3 or the chosen
    // channel's id is no positive integer.
    static int Choose(vqJson* reply, int areaLevel);
};
