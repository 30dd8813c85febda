# bash completion for quillon-cli
_quillon_cli()
{
    local cur prev words cword
    _init_completion -n =: || return

    local globals="--link --serial --wait --format --json --quiet --log --help --version"
    local commands="boards ping send read crc clear update ee2ram ram2ee vcom pmic backlight
        font text icon render help"
    local picture="--fit --dither --threshold --brightness --contrast --invert --size --sharpen
        --serpentine --linear"
    local layers="--pdf417 --qr --itf --text --image --rect --fill-rect --ellipse --fill-ellipse
        --line --at --opaque --code128 --gs1-128 --ean13 --ean8 --upca --upce --datamatrix
        --gs1-datamatrix --aztec --code39 --module --rotate --ec --columns --height
        --least-version --hrt --no-hrt --font --bold --italic --align --width --spacing"

    case $prev in
    --link)
        COMPREPLY=($(compgen -W "auto ftdi sim tty:" -- "$cur"))
        [[ $cur == tty:* ]] && COMPREPLY=($(compgen -P tty: -f -- "${cur#tty:}"))
        compopt -o nospace
        return
        ;;
    --fit)
        COMPREPLY=($(compgen -W "fit fill stretch original" -- "$cur"))
        return
        ;;
    --dither)
        COMPREPLY=($(compgen -W "threshold bayer floyd-steinberg atkinson auto" -- "$cur"))
        return
        ;;
    --update)
        COMPREPLY=($(compgen -W "global local" -- "$cur"))
        return
        ;;
    --size)
        # font takes a size in pixels, the picture import a target size.
        [[ " ${words[*]} " == *" font "* ]] && return
        COMPREPLY=($(compgen -W "panel 320x240 160x120 50% 25%" -- "$cur"))
        return
        ;;
    --format)
        COMPREPLY=($(compgen -W "zel bin bmp png pbm jpg gif pgm ppm webp tiff svg" -- "$cur"))
        return
        ;;
    --image | --base)
        _filedir '@(zel|bin|png|jpg|jpeg|gif|bmp|pbm|pgm|ppm|webp|tif|tiff|svg|svgz)'
        return
        ;;
    -o | --output)
        _filedir '@(zel|bin|png|pbm)'
        return
        ;;
    --file | --save)
        _filedir qgf
        return
        ;;
    --rotate)
        COMPREPLY=($(compgen -W "0 90 180 270" -- "$cur"))
        return
        ;;
    --align)
        COMPREPLY=($(compgen -W "left centre right" -- "$cur"))
        return
        ;;
    --design | --save-design)
        _filedir json
        return
        ;;
    --csv)
        _filedir csv
        return
        ;;
    --family | --font)
        # The installed families, whole names (they hold blanks).
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$(fc-list : family 2>/dev/null | cut -d, -f1 | sort -u)" -- "$cur"))
        COMPREPLY=($(printf '%q\n' "${COMPREPLY[@]}"))
        return
        ;;
    --serial | --wait | --threshold | --brightness | --contrast | --sharpen | --at | --pdf417 | --qr | --itf | \
        --text | --rect | --fill-rect | --ellipse | --fill-ellipse | --line | --code128 | --gs1-128 | \
        --ean13 | --ean8 | --upca | --upce | --datamatrix | --gs1-datamatrix | --aztec | --code39 | \
        --module | --ec | --columns | --height | --least-version | --width | --spacing | --set)
        return
        ;;
    esac

    # The command: the first word that is neither an option nor an option's value.
    local i command="" position=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --link | --serial | --wait | --format) ((i++)) ;;
        -*) ;;
        *)
            if [[ -z $command ]]; then
                command=${words[i]}
            else
                ((position++))
            fi
            ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands $globals" -- "$cur"))
        return
    fi
    case $command in
    send)
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--update --strict --design --set --csv --stop-on-error
                $picture $globals" -- "$cur"))
        else
            _filedir '@(zel|bin|png|jpg|jpeg|gif|bmp|pbm|pgm|ppm|webp|tif|tiff|svg|svgz)'
        fi
        ;;
    read) _filedir '@(zel|bin|png|pbm)' ;;
    update) ((position == 0)) && COMPREPLY=($(compgen -W "global local" -- "$cur")) ;;
    ee2ram | ram2ee) ((position == 0)) && COMPREPLY=($(compgen -W "1 2 3" -- "$cur")) ;;
    pmic) ((position == 0)) && COMPREPLY=($(compgen -W "read write" -- "$cur")) ;;
    backlight) ((position == 0)) && COMPREPLY=($(compgen -W "on off" -- "$cur")) ;;
    icon)
        if ((position == 0)); then
            COMPREPLY=($(compgen -W "store fetch on off" -- "$cur"))
        elif ((position == 2)); then
            case ${words[*]} in
            *" store "*) _filedir zel ;;
            *" fetch "*) _filedir '@(zel|png|pbm)' ;;
            esac
        elif [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--at" -- "$cur"))
        fi
        ;;
    font) COMPREPLY=($(compgen -W "--family --size --bold --file --save --strict $globals" -- "$cur")) ;;
    render)
        COMPREPLY=($(compgen -W "-o --base --strict --design --set --csv --stop-on-error
            --save-design $layers $picture $globals" -- "$cur"))
        ;;
    help) ((position == 0)) && COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
    *) [[ $cur == -* ]] && COMPREPLY=($(compgen -W "$globals" -- "$cur")) ;;
    esac
} &&
    complete -F _quillon_cli quillon-cli
